#pragma once

#include <memory>

namespace Kalvex {

// Per-face attribute. A new kind derives from it and picks a type id no other kind uses (0 and 2
// are taken).
class KXFaceDataBase {
public:
    virtual ~KXFaceDataBase() = default;
    virtual KXFaceDataBase* self() { return this; }
    virtual int getType() const = 0;
    virtual KXFaceDataBase* clone() const = 0;
};

// The index, before a cut, of the face this face came from.
class KXSliceFaceData final : public KXFaceDataBase {
public:
    static constexpr int kType = 0;

    KXSliceFaceData() = default;
    explicit KXSliceFaceData(int source) : sourceFace(source) {}
    int getType() const override { return kType; }
    KXFaceDataBase* clone() const override { return new KXSliceFaceData(*this); }

    int sourceFace = -1;
};

// The per-face data of one face: at most one object per type id. Copying a face copies its
// objects, so no two faces share one.
class KXFaceDataMap {
public:
    KXFaceDataMap();
    KXFaceDataMap(const KXFaceDataMap& o);
    KXFaceDataMap& operator=(const KXFaceDataMap& o);
    ~KXFaceDataMap();

    // False, leaving inout as it is, when no object of class T is stored under T's type.
    template <class T>
    bool getFaceData(T& inout) const {
        const KXFaceDataBase* object = find(inout.getType());
        const T* typed = dynamic_cast<const T*>(object);
        if (!typed)
            return false;
        inout = *typed;
        return true;
    }
    // Overwrites the payload of a stored T, or replaces an object of another class.
    template <class T>
    void setFaceData(const T& value) {
        KXFaceDataBase*& slot = entry(value.getType());
        if (T* typed = dynamic_cast<T*>(slot)) {
            *typed = value;
            return;
        }
        replace(slot, value);
    }
    // Deletes the object of that type; the key stays, holding no object.
    void clearFaceData(int type);
    // Deletes the object and removes the key.
    void eraseFaceData(int type);
    bool hasKey(int type) const;
    bool empty() const;

private:
    struct Storage;
    const KXFaceDataBase* find(int type) const;
    KXFaceDataBase*& entry(int type);
    void replace(KXFaceDataBase*& slot, const KXFaceDataBase& value);

    std::unique_ptr<Storage> storage_;
};

}  // namespace Kalvex
