#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <new>
#include <typeinfo>

namespace Kalvex {

// Objects of at most this size and alignment live inside their face; larger kinds go to the heap.
inline constexpr size_t kFaceDataInlineBytes = 32;
inline constexpr size_t kFaceDataInlineAlign = alignof(double);

// Per-face attribute. A new kind derives from it and picks a type id no other kind uses (0 and 2
// are taken).
class KXFaceDataBase {
public:
    virtual ~KXFaceDataBase() = default;
    virtual KXFaceDataBase* self() { return this; }
    virtual int getType() const = 0;
    virtual KXFaceDataBase* clone() const = 0;
};

// Supplies the clone of a concrete kind: class K final : public KXFaceDataKind<K>.
template <class Derived>
class KXFaceDataKind : public KXFaceDataBase {
public:
    KXFaceDataBase* clone() const override {
        return new Derived(static_cast<const Derived&>(*this));
    }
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

// The per-face data of one face: at most one object per type id, each owned by the map. Copying a
// map copies its objects, so no two faces share one. The first two keys and their objects are
// stored inside the map, so that copying the faces of a fragment allocates nothing: an object
// stored through setFaceData<T> is copied as a T, without a heap clone, when T is small.
class KXFaceDataMap {
public:
    KXFaceDataMap() = default;
    KXFaceDataMap(const KXFaceDataMap& o);
    KXFaceDataMap(KXFaceDataMap&& o) noexcept;
    KXFaceDataMap& operator=(const KXFaceDataMap& o);
    KXFaceDataMap& operator=(KXFaceDataMap&& o) noexcept;
    ~KXFaceDataMap();

    // False, leaving inout as it is, when no object of class T is stored under T's type.
    template <class T>
    bool getFaceData(T& inout) const {
        const T* typed = as<T>(find(inout.getType()));
        if (!typed)
            return false;
        inout = *typed;
        return true;
    }
    // Overwrites the payload of a stored T, or replaces an object of another class.
    template <class T>
    void setFaceData(const T& value) {
        Slot& slot = entry(value.getType());
        if (T* typed = as<T>(slot.object)) {
            *typed = value;
            return;
        }
        slot.template store<T>(value);
    }
    // Deletes the object of that type; the key stays (inserted when absent), holding no object.
    void clearFaceData(int type);
    // Deletes the object and removes the key.
    void eraseFaceData(int type);
    bool hasKey(int type) const;
    bool empty() const;
    // Deletes every object and key.
    void clear();

private:
    // The object as a T, or null. Faces are read far more often than written, and nearly always
    // hold exactly a T: the exact type is checked first, the general cast only when it differs.
    template <class T>
    static T* as(KXFaceDataBase* object) {
        if (object && typeid(*object) == typeid(T))
            return static_cast<T*>(object);
        return dynamic_cast<T*>(object);
    }
    template <class T>
    static const T* as(const KXFaceDataBase* object) {
        return as<T>(const_cast<KXFaceDataBase*>(object));
    }

    // One key with its object: inside the slot when it fits, else on the heap.
    struct Slot {
        Slot() = default;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { reset(); }

        // Copy-constructs the object as a T inside the slot when it fits, else on the heap.
        template <class T>
        void store(const T& value) {
            reset();
            if constexpr (sizeof(T) <= kFaceDataInlineBytes && alignof(T) <= kFaceDataInlineAlign) {
                object = ::new (bytes) T(value);
                copier = &copyAs<T>;
            } else {
                object = new T(value);
                onHeap = true;
            }
        }
        void reset();
        void copyFrom(const Slot& o);
        void moveFrom(Slot& o);

        template <class T>
        static KXFaceDataBase* copyAs(const KXFaceDataBase& from, void* storage) {
            return ::new (storage) T(static_cast<const T&>(from));
        }
        using Copier = KXFaceDataBase* (*)(const KXFaceDataBase&, void*);

        KXFaceDataBase* object = nullptr;
        Copier copier = nullptr;  // set while the object lives inside the slot
        int type = 0;
        bool used = false;
        bool onHeap = false;
        alignas(kFaceDataInlineAlign) unsigned char bytes[kFaceDataInlineBytes];
    };
    static constexpr int kInlineSlots = 2;
    using Overflow = std::map<int, Slot>;

    const KXFaceDataBase* find(int type) const;
    const Slot* findSlot(int type) const;
    Slot& entry(int type);

    Slot slots_[kInlineSlots];
    std::unique_ptr<Overflow> overflow_;
};

}  // namespace Kalvex
