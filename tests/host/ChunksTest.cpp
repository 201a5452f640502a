/*
 * Writes nested chunks through ISave and reads them back through ILoad, then checks that a
 * shortened stream is reported as an error.
 */
#include <gtest/gtest.h>

#include "host/scene/Chunks.h"

TEST(Chunks, NestedChunksReadBackAndDamageIsRefused) {
    ISave save;
    save.BeginChunk(1);
    int a = 42;
    save.Write(&a, sizeof a, nullptr);
    save.BeginChunk(2);
    save.WriteWString(L"text");
    save.EndChunk();
    save.EndChunk();
    save.BeginChunk(3);
    save.EndChunk();
    const std::vector<uint8_t> bytes = save.Bytes();

    ILoad load(bytes);
    ASSERT_EQ(load.OpenChunk(), IO_OK);
    EXPECT_EQ(load.CurChunkID(), 1);
    int back = 0;
    ASSERT_EQ(load.Read(&back, sizeof back, nullptr), IO_OK);
    EXPECT_EQ(back, 42);
    ASSERT_EQ(load.OpenChunk(), IO_OK);
    std::wstring text;
    ASSERT_EQ(load.ReadWStringChunk(text), IO_OK);
    EXPECT_EQ(text, L"text");
    EXPECT_EQ(load.Read(&back, sizeof back, nullptr), IO_ERROR);  // nothing more in chunk 2
    load.CloseChunk();
    // Inside chunk 1, IO_END means that it has no further child; chunk 3 opens once chunk 1 is
    // closed.
    EXPECT_EQ(load.OpenChunk(), IO_END);
    load.CloseChunk();
    ASSERT_EQ(load.OpenChunk(), IO_OK);
    EXPECT_EQ(load.CurChunkID(), 3);
    load.CloseChunk();
    EXPECT_EQ(load.OpenChunk(), IO_END);

    // The bytes come off the end, where chunk 3 was written, so chunk 1 still opens and the next
    // open gives IO_ERROR instead of IO_END.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 3);
    ILoad damaged(cut);
    ASSERT_EQ(damaged.OpenChunk(), IO_OK);
    damaged.CloseChunk();
    EXPECT_EQ(damaged.OpenChunk(), IO_ERROR);
}
