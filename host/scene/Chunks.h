#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostApi.h"
#include "host/scene/RefMessages.h"
#include "host/win32/WinTypes.h"

class ReferenceTarget;
class ILoad;

// Called once the whole scene has loaded, e.g. to convert an older parameter block.
class HOST_API PostLoadCallback {
public:
    virtual ~PostLoadCallback();
    virtual void proc(ILoad* iload) = 0;
    virtual int Priority() { return 5; }
    // Told in place of proc when the load fails or its loader goes first: what the load made may
    // be gone already. A callback made on the heap frees itself here too.
    virtual void Cancel() {}
};

// Writes a scene as nested chunks: a 16-bit id, a 32-bit length that covers the header, and
// either data or further chunks.
class HOST_API ISave {
public:
    void BeginChunk(USHORT id);
    void EndChunk();
    IOResult Write(const void* data, ULONG bytes, ULONG* written);
    IOResult WriteWString(const MCHAR* text);
    // The index under which a reference target is written, or -1 for null.
    int GetRefID(ReferenceTarget* target);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

    // Set by the scene writer: maps targets to their indexes.
    std::vector<ReferenceTarget*> targets;

private:
    std::vector<uint8_t> bytes_;
    std::vector<size_t> open_;
};

class HOST_API ILoad {
public:
    explicit ILoad(std::vector<uint8_t> bytes);
    ILoad(const ILoad&) = delete;
    ILoad& operator=(const ILoad&) = delete;
    ~ILoad();

    // IO_OK with the next chunk opened, IO_END when the enclosing chunk has no more.
    IOResult OpenChunk();
    USHORT CurChunkID() const;
    ULONG CurChunkLength() const;
    IOResult CloseChunk();
    IOResult Read(void* data, ULONG bytes, ULONG* read);
    IOResult ReadWStringChunk(std::wstring& text);
    // The target written under index id; valid once the scene is loaded.
    ReferenceTarget* GetTarget(int id) const;

    void RegisterPostLoadCallback(PostLoadCallback* cb);
    // Runs the registered callbacks, lowest priority number first.
    void RunPostLoadCallbacks();
    // Takes over the callbacks another loader collected.
    void AdoptCallbacks(ILoad& other);

    std::vector<ReferenceTarget*> targets;

private:
    struct Frame {
        size_t begin, end, cursor;
        USHORT id;
    };
    std::vector<uint8_t> bytes_;
    std::vector<Frame> open_;
    size_t topCursor_ = 0;
    std::vector<PostLoadCallback*> callbacks_;
};

// Plain values travel in the chunks as their bytes.
namespace chunk {

template <class T>
void put(ISave* s, const T& v) {
    s->Write(&v, sizeof v, nullptr);
}

template <class T>
bool get(ILoad* l, T& v) {
    return l->Read(&v, sizeof v, nullptr) == IO_OK;
}

}  // namespace chunk
