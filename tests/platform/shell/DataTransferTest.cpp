// File lists through data objects, drop handles and Qt's uri-list.
#include <QMimeData>

#include <gtest/gtest.h>

#include "platform/shell/DataObject.h"
#include "shell/OleGlobals.h"

using namespace quarda::platform;
using namespace quarda::shell;

TEST(DataTransfer, DropListsCarryEveryNameInOrder)
{
    const std::vector<std::string> paths{"/tmp/a b/one.txt", std::string("/tmp/\xFF%41.bin"), "/two"};
    auto data = makeFileDataObject(paths);
    std::vector<std::string> got{"kept"};
    ASSERT_TRUE(GetDroppedFiles(data.get(), got));
    EXPECT_EQ(got, (std::vector<std::string>{"kept", paths[0], paths[1], paths[2]}));
    std::string folder;
    GetDroppedFolder(data.get(), folder);
    EXPECT_EQ(folder, "/tmp/a b/");

    auto none = makeFileDataObject(std::nullopt);
    EXPECT_FALSE(GetDroppedFiles(none.get(), got));
    GetDroppedFolder(none.get(), folder);
    EXPECT_EQ(folder, "");
    auto empty = makeFileDataObject(std::vector<std::string>{});
    GetDroppedFolder(empty.get(), folder);
    EXPECT_EQ(folder, "");
}

TEST(DataTransfer, FormatDescriptionAndHandles)
{
    FormatEtc f;
    InitFormatEtc(f, CF_HDROP, TYMED_HGLOBAL);
    EXPECT_EQ(f.cfFormat, 15);
    EXPECT_EQ(f.ptd, nullptr);
    EXPECT_EQ(f.dwAspect, 1u);
    EXPECT_EQ(f.lindex, -1);
    EXPECT_EQ(f.tymed, 1u);
    DropHandle drop = makeDropHandle({"/a/long-name", "/b"});
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    char small[5];
    EXPECT_EQ(DragQueryFile(drop, 0, small, sizeof small), 4u);
    EXPECT_STREQ(small, "/a/l");
    EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 2u);
    StgMedium m;
    m.tymed = TYMED_HGLOBAL;
    m.hGlobal = drop;
    ReleaseStgMedium(&m);
    EXPECT_EQ(m.hGlobal, nullptr);
}

TEST(DataTransfer, UriListsRoundTripRawBytes)
{
    const std::vector<std::string> paths{std::string("/x/caf\xE9 100%.txt"), "/y/#hash?.txt"};
    EXPECT_EQ(pathsOfUriList(uriListOf(paths)), paths);
    EXPECT_EQ(pathsOfUriList("# comment\r\nhttp://example.invalid/a\r\nfile://otherhost/etc/x\r\nfile:///ok\r\n"),
              (std::vector<std::string>{"/ok"}));

    auto data = makeFileDataObject(paths);
    std::unique_ptr<QMimeData> mime(toMimeData(data.get()));
    auto back = dataObjectFromMimeData(mime.get());
    EXPECT_EQ(filesOf(back.get()), paths);

    QMimeData text;
    text.setText(QStringLiteral("just text"));
    EXPECT_FALSE(filesOf(dataObjectFromMimeData(&text).get()));
}
