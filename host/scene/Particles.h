#pragma once

#include <vector>

#include "host/scene/Object.h"

// The particles of a system: a position and an age per particle; a negative age is a particle
// not yet born or already dead.
class HOST_API ParticleSys {
public:
    std::vector<Point3> points;
    std::vector<TimeValue> ages;

    int Count() const { return static_cast<int>(points.size()); }
    bool Alive(int i) const { return ages[static_cast<std::size_t>(i)] >= 0; }
    void SetCount(int n) {
        points.resize(static_cast<std::size_t>(n));
        ages.resize(static_cast<std::size_t>(n), -1);
    }
};

// Any particle system.
class HOST_API ParticleObject : public GeomObject {
public:
    ~ParticleObject() override;
    int IsRenderable() override { return 1; }
    int IsParticleSystem() override { return 1; }
    virtual int NumParticles() = 0;
    virtual Point3 ParticlePosition(TimeValue t, int i) = 0;
};

// A particle system that keeps its particles in a ParticleSys and brings them to a time in
// UpdateParticles. This one emits from its origin: particle i is born at i * birthInterval and
// moves along its own direction at speed units a tick until it reaches life ticks of age.
class HOST_API SimpleParticle : public ParticleObject {
public:
    ParticleSys parts;
    std::vector<Point3> directions;
    TimeValue birthInterval = 160;
    TimeValue life = 4800;
    float speed = 0.01f;

    virtual void UpdateParticles(TimeValue t, INode* node);

    Class_ID ClassID() override { return SIMPLE_PARTICLE_CLASS_ID; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = L"Simple Particles"; }
    const MCHAR* GetObjectName() override { return L"Particles"; }
    int NumParticles() override { return parts.Count(); }
    Point3 ParticlePosition(TimeValue, int i) override {
        return parts.points[static_cast<std::size_t>(i)];
    }
    ReferenceTarget* Clone(RemapDir& remap) override;
};
