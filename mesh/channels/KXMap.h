#pragma once

#include <string>
#include <vector>

#include "mesh/core/KXGrowth.h"
#include "mesh/geometry/KXPoint3.h"
#include "mesh/geometry/KXQuat.h"

class Mesh;

namespace Kalvex {

class KXMesh;

// The value indices of one face's three corners.
struct KXMapFace {
    int v[3] = {-1, -1, -1};

    KXMapFace() = default;
    KXMapFace(int a, int b, int c) : v{a, b, c} {}
    int& operator[](int i) { return v[i]; }
    int operator[](int i) const { return v[i]; }
    bool operator==(const KXMapFace& o) const {
        return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2];
    }
};

// Marks a map face about to be dropped (KXMesh::removeMapFace, KXMesh::compactMapFaces).
inline constexpr int kMapFaceDropped = -666;

// One use of a vertex by a face.
struct KXFaceCorner {
    int face = -1;
    int corner = 0;

    bool operator==(const KXFaceCorner& o) const { return face == o.face && corner == o.corner; }
};

// A map channel: values indexed per face corner, one map face per mesh face.
template <class T>
class KXMap {
public:
    KXMap() = default;
    explicit KXMap(std::string name) : name_(std::move(name)) {}
    KXMap(const KXMap&) = default;
    KXMap(KXMap&&) noexcept = default;
    KXMap& operator=(KXMap&&) noexcept = default;
    virtual ~KXMap() = default;

    virtual std::vector<KXMapFace>& getFaces() { return faces_; }
    virtual int getNumValues() const { return static_cast<int>(values_.size()); }
    virtual int getNumFaces() const { return static_cast<int>(faces_.size()); }
    virtual std::string getName() const { return name_; }
    virtual void clearFaces() { faces_.clear(); }
    virtual void clearValues() { values_.clear(); }
    virtual void clear() {
        values_.clear();
        faces_.clear();
    }
    virtual void setNumValues(int count, bool keep) {
        if (!keep)
            values_.clear();
        values_.resize(count);
    }
    virtual void setNumFaces(int count, bool keep, const KXMapFace& fill) {
        if (!keep)
            faces_.clear();
        faces_.resize(count, fill);
    }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual const KXMapFace& getFace(int i) const { return faces_[i]; }
    virtual KXMapFace& getFace(int i) { return faces_[i]; }
    virtual const T& getValue(int i) const { return values_[i]; }
    virtual T& getValue(int i) { return values_[i]; }
    virtual const std::vector<T>& getValues() const { return values_; }
    virtual std::vector<T>& getValues() { return values_; }
    virtual void setFace(int i, const KXMapFace& f) { faces_[i] = f; }
    virtual void setValue(int i, const T& value) { values_[i] = value; }
    virtual void reserveFaces(size_t n) { reserveForAppend(faces_, n); }
    virtual void reserveValues(size_t n) { reserveForAppend(values_, n); }
    virtual int addFace(const KXMapFace& f) {
        faces_.push_back(f);
        return static_cast<int>(faces_.size()) - 1;
    }
    virtual int addValue(const T& value) {
        values_.push_back(value);
        return static_cast<int>(values_.size()) - 1;
    }
    // Appends another channel; its map faces are offset by this channel's former value count.
    virtual KXMap& operator+=(const KXMap& o) {
        const int valueBase = getNumValues();
        const size_t faceBase = faces_.size();
        values_.insert(values_.end(), o.values_.begin(), o.values_.end());
        faces_.insert(faces_.end(), o.faces_.begin(), o.faces_.end());
        for (size_t i = faceBase; i < faces_.size(); ++i) {
            for (int& index : faces_[i].v)
                index += valueBase;
        }
        return *this;
    }
    virtual KXMap& operator=(const KXMap& o) {
        faces_ = o.faces_;
        values_ = o.values_;
        name_ = o.name_;
        return *this;
    }

    const std::vector<KXMapFace>& getFaces() const { return faces_; }

protected:
    std::vector<KXMapFace> faces_;
    std::vector<T> values_;
    std::string name_;
};

// One specified normal, with the OR of its faces' smoothing groups and the corners that use it.
struct KXVNormal {
    KXPoint3 normal;
    int bits = 0;
    std::vector<KXFaceCorner> corners;

    KXVNormal() = default;
    KXVNormal(const KXPoint3& n, int smoothingBits) : normal(n), bits(smoothingBits) {}

    const KXPoint3& getNormal() const { return normal; }
    void setNormal(KXPoint3 n) { normal = n; }
    KXVNormal& operator+=(const KXVNormal& o);
    KXVNormal operator+(const KXVNormal& o) const;
};

// The specified vertex normals of a mesh.
class KXVNormalMap final : public KXMap<KXVNormal> {
public:
    KXVNormalMap() : KXMap<KXVNormal>("vnormals") {}
    explicit KXVNormalMap(std::string name) : KXMap<KXVNormal>(std::move(name)) {}

    // Adds the corner to the value's corner list and points the map face entry at the value.
    void setFaceCorner(int face, int corner, int value) {
        values_[value].corners.push_back({face, corner});
        faces_[face].v[corner] = value;
    }

    bool toMesh(::Mesh& mesh) const;
    bool buildFromSmoothing(KXMesh& mesh);
    bool buildFaceNormals(KXMesh& mesh);
};

using KXColorMap = KXMap<KXColor>;
using KXUVWMap = KXMap<KXPoint3>;

}  // namespace Kalvex
