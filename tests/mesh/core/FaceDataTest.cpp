/*
 * Checks the typed data objects a face can carry in its map, keyed by type id: storing, reading
 * back, copying, clearing and erasing. Three local kinds cover a small record, one too large for
 * inline storage and one that shares another's type id. The global allocation functions are
 * replaced for the whole test program, so that a scope object can count the heap blocks taken on
 * its own thread. Ownership is tested by changing copies and reading the source again.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "tests/support/Support.h"

using namespace Kalvex;

namespace {

// Heap blocks taken on this thread while counting is on.
thread_local bool g_counting = false;
thread_local int g_allocations = 0;

// Counting scopes must not be nested on one thread: the inner one would reset the count and switch
// counting off for the outer one.
struct AllocationCount {
    AllocationCount() { g_counting = true, g_allocations = 0; }
    ~AllocationCount() { g_counting = false; }
    int taken() const { return g_allocations; }
};

// Shaped like the engine's per-face record: six ints behind the vtable.
class SixInts final : public KXFaceDataBase {
public:
    static constexpr int kType = 2;
    int getType() const override { return kType; }
    KXFaceDataBase* clone() const override { return new SixInts(*this); }
    int fields[6] = {-1, -1, -1, -1, -1, -1};
};

// A kind too large to live inside its face.
class Large final : public KXFaceDataKind<Large> {
public:
    static constexpr int kType = 7;
    int getType() const override { return kType; }
    int payload[32] = {};
};

// Another kind under the same type id.
class Plain final : public KXFaceDataBase {
public:
    // Sharing the id lets a test put an object of the wrong class under the key that SixInts
    // reads.
    int getType() const override { return SixInts::kType; }
    KXFaceDataBase* clone() const override { return new Plain(*this); }
    int value = 0;
};

}  // namespace

// The default array form forwards here, so arrays are counted too. A size of zero is raised to one
// because malloc may return null for zero, which would look like a failure.
void* operator new(size_t size) {
    if (g_counting)
        ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
// The library's temporary buffers come from the nothrow forms and go back through the plain
// delete: all of them must share one allocator.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    if (g_counting)
        ++g_allocations;
    // The nothrow form reports failure by returning null, so the result is passed on unchecked.
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

TEST(FaceData, CopyingFacesWithEngineAndSliceDataAllocatesNothing) {
    std::vector<KXFace> faces(100, KXFace(0, 1, 2));
    SixInts data;
    data.fields[0] = 42;
    for (KXFace& f : faces) {
        f.getFaceDataMap().setFaceData(data);
        f.getFaceDataMap().setFaceData(KXSliceFaceData(3));
    }
    // The target faces are allocated before counting starts, so only the copying itself is
    // measured.
    std::vector<KXFace> copies(faces.size());
    {
        AllocationCount count;
        for (size_t i = 0; i < faces.size(); ++i)
            copies[i] = faces[i];
        KXFace constructed(faces[0]);
        EXPECT_EQ(count.taken(), 0);
    }
    // Reading a copy back shows that the data really travelled and was not merely skipped, which
    // would also allocate nothing.
    SixInts read;
    ASSERT_TRUE(copies[7].findFaceDataMap()->getFaceData(read));
    EXPECT_EQ(read.fields[0], 42);
}

// One mesh is copied by construction and one by assignment, then each copy gets a new value. The
// source must still read 9 and 5, which fails if the maps share their objects.
TEST(FaceData, EachFaceOwnsItsObjects) {
    KXMesh mesh = KalvexTest::cube();
    SixInts data;
    data.fields[5] = 9;
    mesh.getFace(0).getFaceDataMap().setFaceData(data);
    Large large;
    large.payload[31] = 5;
    mesh.getFace(0).getFaceDataMap().setFaceData(large);
    mesh.getFace(0).getFaceDataMap().setFaceData(KXSliceFaceData(0));  // third key

    KXMesh copy(mesh);
    KXMesh assigned;
    assigned = mesh;
    data.fields[5] = 1;
    copy.getFace(0).getFaceDataMap().setFaceData(data);
    large.payload[31] = 6;
    assigned.getFace(0).getFaceDataMap().setFaceData(large);

    SixInts read;
    Large readLarge;
    KXSliceFaceData slice;
    const KXFaceDataMap& source = *mesh.getFace(0).findFaceDataMap();
    ASSERT_TRUE(source.getFaceData(read));
    ASSERT_TRUE(source.getFaceData(readLarge));
    EXPECT_EQ(read.fields[5], 9);
    EXPECT_EQ(readLarge.payload[31], 5);
    ASSERT_TRUE(assigned.getFace(0).findFaceDataMap()->getFaceData(slice));
    EXPECT_EQ(slice.sourceFace, 0);
    ASSERT_TRUE(copy.getFace(0).findFaceDataMap()->getFaceData(read));
    EXPECT_EQ(read.fields[5], 1);
}

// A read needs the right class as well as the right key: while Plain sits under key 2, reading
// SixInts fails. Setting SixInts puts a new object in its place, and setting it again only changes
// the values.
TEST(FaceData, SetReplacesAnotherClassAndOverwritesItsOwn) {
    KXFaceDataMap map;
    Plain plain;
    plain.value = 3;
    map.setFaceData(plain);
    SixInts read;
    EXPECT_FALSE(map.getFaceData(read));  // key 2 holds another class
    SixInts data;
    data.fields[1] = 11;
    map.setFaceData(data);
    data.fields[1] = 12;
    map.setFaceData(data);
    ASSERT_TRUE(map.getFaceData(read));
    EXPECT_EQ(read.fields[1], 12);
    Plain readPlain;
    EXPECT_FALSE(map.getFaceData(readPlain));
}

TEST(FaceData, ClearedKeyHoldsNothingAndEraseRemovesIt) {
    KXMesh mesh = KalvexTest::cube();
    EXPECT_FALSE(mesh.getFace(3).hasFaceDataMap());
    // Clearing creates a map on faces that had none and leaves the key present without an object.
    // A read then returns false and leaves its output untouched, hence the 77 below.
    mesh.clearFaceData(KXSliceFaceData::kType);
    const KXFaceDataMap* map = mesh.getFace(3).findFaceDataMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->hasKey(KXSliceFaceData::kType));
    KXSliceFaceData read(77);
    EXPECT_FALSE(map->getFaceData(read));
    EXPECT_EQ(read.sourceFace, 77);

    mesh.eraseFaceData(KXSliceFaceData::kType);
    EXPECT_TRUE(mesh.getFace(3).hasFaceDataMap());  // an empty map, not no map
    EXPECT_TRUE(mesh.getFace(3).findFaceDataMap()->empty());
    mesh.releaseFaceDataMaps();
    EXPECT_FALSE(mesh.getFace(3).hasFaceDataMap());
    // Erasing, unlike clearing, must not create a map on a face without one.
    mesh.eraseFaceData(KXSliceFaceData::kType);
    EXPECT_FALSE(mesh.getFace(3).hasFaceDataMap());

    KXFace withMap = mesh.getFace(0);
    // This accessor creates the map on demand, while findFaceDataMap only looks and returns null
    // when there is none.
    withMap.getFaceDataMap();
    withMap = mesh.getFace(1);  // assigned from a face without a map
    EXPECT_FALSE(withMap.hasFaceDataMap());
}
