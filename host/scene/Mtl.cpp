#include "host/scene/Mtl.h"

#include "host/scene/Chunks.h"

namespace {

constexpr USHORT kMtlChunk = 0x0600;

}  // namespace

Mtl::Mtl(const MCHAR* name, Color diffuse) : name_(name), diffuse_(diffuse) {}

void Mtl::SetName(const MCHAR* name) {
    name_ = name;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

ReferenceTarget* Mtl::Clone(RemapDir& remap) {
    auto* copy = new Mtl(name_.c_str(), diffuse_);
    BaseClone(this, copy, remap);
    return copy;
}

IOResult Mtl::Save(ISave* isave) {
    isave->BeginChunk(kMtlChunk);
    isave->WriteWString(name_.c_str());
    isave->Write(&diffuse_, sizeof diffuse_, nullptr);
    isave->EndChunk();
    return IO_OK;
}

IOResult Mtl::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kMtlChunk) {
            std::wstring name;
            if (iload->ReadWStringChunk(name) != IO_OK ||
                iload->Read(&diffuse_, sizeof diffuse_, nullptr) != IO_OK)
                return IO_ERROR;
            name_ = name;
        }
        iload->CloseChunk();
    }
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
