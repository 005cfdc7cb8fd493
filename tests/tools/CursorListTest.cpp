// The tools' cursor list: what is written, what a read places where, and the growth on demand.
#include <gtest/gtest.h>

#include "core/streaming/VoSleekStreaming.h"
#include "tools/VoStreamingCursorList.h"
#include "ui/UiTestHost.h"

using ui_test::Id;

namespace {

class VoListOwner : public VoSleekStreaming {
public:
    VO_CLASS_NAME("VoTestCursorListOwner")
    VoStreamingCursorList list{this, "CursorList"};
};

std::string CursorsWritten(VoListOwner& owner) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, "", 1.31f);
    owner.WriteTo(stream);
    return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
}

void CursorsRead(VoListOwner& owner, const std::string& body) {
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, body, 1.31f);
    owner.ReadFrom(stream);
}

std::vector<VoID> Ids(const VoStreamingCursorList& list) {
    std::vector<VoID> ids;
    for (const VoCursor& c : list.Cursors())
        ids.push_back(c.GetID());
    return ids;
}

class CursorListTest : public ui_test::UiFixture {};

TEST_F(CursorListTest, TwoIdsRoundTrip) {
    VoListOwner owner;
    CursorsRead(owner, "{ CursorList(AAAA,BBBB) } END");
    EXPECT_EQ(Ids(owner.list), (std::vector<VoID>{Id("AAAA"), Id("BBBB")}));
    const std::string written = CursorsWritten(owner);
    EXPECT_NE(written.find("CursorList(AAAA,BBBB)"), std::string::npos) << written;
    VoListOwner again;
    CursorsRead(again, written + " END");
    EXPECT_EQ(Ids(again.list), Ids(owner.list));
}

TEST_F(CursorListTest, WhatIsWritten) {
    VoListOwner owner;
    EXPECT_EQ(CursorsWritten(owner).find("CursorList"), std::string::npos);
    // Default cursors only: nothing either.
    owner.list.CursorAt(3);
    EXPECT_TRUE(owner.list.IsDefault());
    EXPECT_EQ(CursorsWritten(owner).find("CursorList"), std::string::npos);
    // A first default entry does not hide the ones after it.
    owner.list.CursorAt(2).SetCursorID(Id("CCCC"));
    EXPECT_NE(CursorsWritten(owner).find("CursorList('','',CCCC,'')"), std::string::npos)
        << CursorsWritten(owner);
    VoListOwner flagged;
    flagged.list.SetAlwaysWrite(true);
    EXPECT_NE(CursorsWritten(flagged).find("CursorList"), std::string::npos);
}

TEST_F(CursorListTest, ReadPlacesIdsAndNeverShrinks) {
    VoListOwner owner;
    CursorsRead(owner, "{ CursorList(AAAA,BBBB,CCCC) } END");
    // A shorter list replaces what it names and keeps the rest; an empty item or 0 changes nothing.
    CursorsRead(owner, "{ CursorList(DDDD,'',0) } END");
    EXPECT_EQ(Ids(owner.list), (std::vector<VoID>{Id("DDDD"), Id("BBBB"), Id("CCCC")}));
    // Past the end, items are appended in order.
    CursorsRead(owner, "{ CursorList(0,0,0,EEEE,FFFF) } END");
    EXPECT_EQ(Ids(owner.list),
              (std::vector<VoID>{Id("DDDD"), Id("BBBB"), Id("CCCC"), Id("EEEE"), Id("FFFF")}));
}

TEST_F(CursorListTest, EmptyItemsBeforeAnIdKeepItsPlace) {
    VoListOwner owner;
    CursorsRead(owner, "{ CursorList('','',CCCC,'',0,DDDD) } END");
    EXPECT_EQ(Ids(owner.list), (std::vector<VoID>{0, 0, Id("CCCC"), 0, 0, Id("DDDD")}));
    // What is written reads back the same.
    const std::string written = CursorsWritten(owner);
    const size_t from = written.find("CursorList(");
    ASSERT_NE(from, std::string::npos) << written;
    VoListOwner back;
    CursorsRead(back, "{ " + written.substr(from, written.find(')', from) + 1 - from) + " } END");
    EXPECT_EQ(Ids(back.list), Ids(owner.list));
}

TEST_F(CursorListTest, CursorAtGrowsWithDefaults) {
    VoListOwner owner;
    CursorsRead(owner, "{ CursorList(AAAA) } END");
    VoCursor& ninth = owner.list.CursorAt(9);
    EXPECT_EQ(ninth.GetID(), 0u);
    EXPECT_EQ(owner.list.Size(), 10u);
    EXPECT_EQ(owner.list.CursorAt(0).GetID(), Id("AAAA"));
    EXPECT_EQ(owner.list.Size(), 10u);
}

TEST_F(CursorListTest, ShorterListsChangeOnlyTheirEntriesAndCursorAtFillsWithDefaults) {
    // Two ids read into five cursors change entries 0 and 1 and leave 2 to 4.
    VoListOwner owner;
    CursorsRead(owner, "{ CursorList(AAAA,BBBB,CCCC,DDDD,EEEE) } END");
    CursorsRead(owner, "{ CursorList(HAIR,CURS) } END");
    EXPECT_EQ(Ids(owner.list),
              (std::vector<VoID>{Id("HAIR"), Id("CURS"), Id("CCCC"), Id("DDDD"), Id("EEEE")}));
    // Index 3 of an empty list leaves four default cursors and returns the last.
    VoListOwner empty;
    VoCursor& fourth = empty.list.CursorAt(3);
    EXPECT_EQ(Ids(empty.list), (std::vector<VoID>{0, 0, 0, 0}));
    EXPECT_EQ(&fourth, &empty.list.CursorAt(3));
}

TEST_F(CursorListTest, CopiesCarryEveryRecord) {
    VoListOwner owner;
    CursorsRead(owner, "{ CursorList(AAAA,BBBB) } END");
    VoListOwner other;
    other.list = owner.list;
    EXPECT_EQ(Ids(other.list), Ids(owner.list));
    EXPECT_EQ(other.list.Name(), "CursorList");
}

}  // namespace
