/*
 * Writes and reads nested chunks in a byte buffer. ISave stacks the offsets of open chunks and
 * fills in each length on closing; ILoad stacks frames, each with its own read cursor and an end
 * that lies within its parent. ILoad also collects post-load callbacks, which it runs, hands to
 * another loader or cancels on destruction.
 */
#include "host/scene/Chunks.h"

#include <algorithm>
#include <cstring>

PostLoadCallback::~PostLoadCallback() = default;

namespace {

// Two bytes of id, then four of length, with no padding between them.
constexpr size_t kHeaderBytes = 6;

void putLength(std::vector<uint8_t>& bytes, size_t at, uint32_t len) {
    std::memcpy(bytes.data() + at, &len, sizeof len);
}

}  // namespace

void ISave::BeginChunk(USHORT id) {
    // Kept as an offset because growing bytes_ may move the buffer. The length stays zero until
    // EndChunk.
    open_.push_back(bytes_.size());
    bytes_.resize(bytes_.size() + kHeaderBytes);
    std::memcpy(bytes_.data() + open_.back(), &id, sizeof id);
}

void ISave::EndChunk() {
    if (open_.empty())
        return;
    size_t at = open_.back();
    open_.pop_back();
    // Skips the id to reach the length. A chunk with 4 data bytes gets length 10; closed inner
    // chunks are counted in full.
    putLength(bytes_, at + 2, static_cast<uint32_t>(bytes_.size() - at));
}

IOResult ISave::Write(const void* data, ULONG bytes, ULONG* written) {
    auto p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + bytes);
    if (written)
        *written = bytes;
    return IO_OK;
}

IOResult ISave::WriteWString(const MCHAR* text) {
    std::u32string wide;
    // Null is written like an empty string. Characters take four bytes whatever the width of
    // wchar_t: "ab" becomes the count 2 and 8 bytes.
    for (const MCHAR* c = text ? text : L""; *c; ++c)
        wide += static_cast<char32_t>(*c);
    uint32_t n = static_cast<uint32_t>(wide.size());
    Write(&n, sizeof n, nullptr);
    return Write(wide.data(), n * sizeof(char32_t), nullptr);
}

int ISave::GetRefID(ReferenceTarget* target) {
    if (!target)
        return -1;
    // A target that is not in the list also gives -1.
    auto it = std::find(targets.begin(), targets.end(), target);
    return it == targets.end() ? -1 : static_cast<int>(it - targets.begin());
}

ILoad::ILoad(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

ILoad::~ILoad() {
    // Callbacks that were run or adopted have left this list, so none of them is cancelled as
    // well.
    for (auto* cb : callbacks_)
        cb->Cancel();
}

IOResult ILoad::OpenChunk() {
    size_t& cursor = open_.empty() ? topCursor_ : open_.back().cursor;
    size_t end = open_.empty() ? bytes_.size() : open_.back().end;
    if (cursor >= end)
        return IO_END;
    if (end - cursor < kHeaderBytes)
        return IO_ERROR;
    USHORT id;
    uint32_t len;
    std::memcpy(&id, bytes_.data() + cursor, sizeof id);
    std::memcpy(&len, bytes_.data() + cursor + 2, sizeof len);
    // A length below 6 could not cover its own header, and one past the enclosing end would let
    // reads run into a neighbour's bytes. Nothing is opened on error.
    if (len < kHeaderBytes || len > end - cursor)
        return IO_ERROR;
    open_.push_back(Frame{cursor, cursor + len, cursor + kHeaderBytes, id});
    return IO_OK;
}

USHORT ILoad::CurChunkID() const {
    return open_.empty() ? 0 : open_.back().id;
}

ULONG ILoad::CurChunkLength() const {
    return open_.empty() ? 0 : static_cast<ULONG>(open_.back().end - open_.back().begin);
}

IOResult ILoad::CloseChunk() {
    if (open_.empty())
        return IO_ERROR;
    // The parent resumes at the chunk's end however much was read, which lets a reader skip chunks
    // it does not know.
    size_t end = open_.back().end;
    open_.pop_back();
    (open_.empty() ? topCursor_ : open_.back().cursor) = end;
    return IO_OK;
}

IOResult ILoad::Read(void* data, ULONG bytes, ULONG* read) {
    if (read)
        *read = 0;
    if (open_.empty())
        return IO_ERROR;
    Frame& f = open_.back();
    // A read is all or nothing: on a shortfall neither the buffer nor the cursor changes.
    if (f.end - f.cursor < bytes)
        return IO_ERROR;
    if (bytes == 0)
        return IO_OK;  // an empty list may come with no buffer at all
    std::memcpy(data, bytes_.data() + f.cursor, bytes);
    f.cursor += bytes;
    if (read)
        *read = bytes;
    return IO_OK;
}

IOResult ILoad::ReadWStringChunk(std::wstring& text) {
    uint32_t n = 0;
    if (Read(&n, sizeof n, nullptr) != IO_OK)
        return IO_ERROR;
    // Checked before the string is allocated, so a damaged count cannot ask for more memory than
    // the chunk has data for.
    if (open_.back().end - open_.back().cursor < size_t{n} * sizeof(char32_t))
        return IO_ERROR;
    std::u32string wide(n, U'\0');
    Read(wide.data(), n * sizeof(char32_t), nullptr);
    text.clear();
    for (char32_t c : wide)
        text += static_cast<wchar_t>(c);
    return IO_OK;
}

ReferenceTarget* ILoad::GetTarget(int id) const {
    return id >= 0 && id < static_cast<int>(targets.size()) ? targets[id] : nullptr;
}

void ILoad::RegisterPostLoadCallback(PostLoadCallback* cb) {
    if (cb)
        callbacks_.push_back(cb);
}

void ILoad::RunPostLoadCallbacks() {
    // The stable sort keeps callbacks of equal priority in the order they were registered.
    std::stable_sort(
        callbacks_.begin(), callbacks_.end(),
        [](PostLoadCallback* a, PostLoadCallback* b) { return a->Priority() < b->Priority(); });
    // Moved to a local list so that a proc may register another callback without disturbing the
    // loop. The new one waits for a later run or is cancelled.
    auto cbs = std::move(callbacks_);
    callbacks_.clear();
    // A callback made on the heap deletes itself at the end of its proc, as the host's do.
    for (auto* cb : cbs)
        cb->proc(this);
}

void ILoad::AdoptCallbacks(ILoad& other) {
    // The other loader's list is emptied afterwards, or its destructor would cancel callbacks that
    // now belong here.
    callbacks_.insert(callbacks_.end(), other.callbacks_.begin(), other.callbacks_.end());
    other.callbacks_.clear();
}
