#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <new>

namespace Kalvex {

// Objects of at most this size and alignment live inside their face; larger kinds go to the heap.
inline constexpr size_t kFaceDataInlineBytes = 32;
inline constexpr size_t kFaceDataInlineAlign = alignof(double);

// Per-face attribute. A new kind derives from KXFaceDataKind (below), which supplies the copies,
// and picks a type id no other kind uses (0 and 2 are taken). A kind that derives from this base
// directly works as well; its objects are then always kept on the heap.
class KXFaceDataBase {
public:
    virtual ~KXFaceDataBase() = default;
    virtual KXFaceDataBase* self() { return this; }
    virtual int getType() const = 0;
    virtual KXFaceDataBase* clone() const = 0;
    // Copy-constructs the object into the given storage and answers the copy, or answers null
    // when the object does not fit there.
    virtual KXFaceDataBase* cloneInto(void* storage, size_t bytes) const {
        (void)storage;
        (void)bytes;
        return nullptr;
    }
};

// The copies of a concrete kind, written once.
template <class Derived>
class KXFaceDataKind : public KXFaceDataBase {
public:
    KXFaceDataBase* clone() const override { return new Derived(derived()); }
    KXFaceDataBase* cloneInto(void* storage, size_t bytes) const override {
        if (sizeof(Derived) > bytes || alignof(Derived) > kFaceDataInlineAlign)
            return nullptr;
        return ::new (storage) Derived(derived());
    }

private:
    const Derived& derived() const { return static_cast<const Derived&>(*this); }
};

// The index, before a cut, of the face this face came from.
class KXSliceFaceData final : public KXFaceDataKind<KXSliceFaceData> {
public:
    static constexpr int kType = 0;

    KXSliceFaceData() = default;
    explicit KXSliceFaceData(int source) : sourceFace(source) {}
    int getType() const override { return kType; }

    int sourceFace = -1;
};

// The per-face data of one face: at most one object per type id, each owned by the map. Copying a
// map copies its objects, so no two faces share one. The first two keys and their objects are
// stored inside the map, so that copying the faces of a fragment allocates nothing.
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
        const T* typed = dynamic_cast<const T*>(find(inout.getType()));
        if (!typed)
            return false;
        inout = *typed;
        return true;
    }
    // Overwrites the payload of a stored T, or replaces an object of another class.
    template <class T>
    void setFaceData(const T& value) {
        Slot& slot = entry(value.getType());
        if (T* typed = dynamic_cast<T*>(slot.object)) {
            *typed = value;
            return;
        }
        slot.store(value);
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
    // One key with its object: inside the slot when it fits, else on the heap.
    struct Slot {
        Slot() = default;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() { reset(); }

        void store(const KXFaceDataBase& value);
        void reset();
        void copyFrom(const Slot& o);
        void moveFrom(Slot& o);

        KXFaceDataBase* object = nullptr;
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
