// The file chooser's filters: "*.*" means every file, as on the platform the filters come from.
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/QtDialogs.h"

namespace {

using quarda::platform::qtFileFilter;

// The patterns of one entry of a Qt filter, as the file dialog reads them.
QStringList patternsOf(const QString& entry)
{
    const QRegularExpressionMatch m = QRegularExpression(R"(\((.*)\)$)").match(entry);
    return m.captured(1).split(' ', Qt::SkipEmptyParts);
}

TEST(FileOpenDialog, AllFilesMeansEveryFileAlsoOneWithoutADot)
{
    EXPECT_EQ(qtFileFilter("All files|*.*"), "All files (*)");
    EXPECT_EQ(qtFileFilter("Quarda 128 files|*.Quarda128|All files|*.*"),
              "Quarda 128 files (*.Quarda128);;All files (*)");
    EXPECT_EQ(qtFileFilter("Texts|*.txt;*.doc"), "Texts (*.txt *.doc)");

    const QStringList entries = qtFileFilter("Quarda 128 files|*.Quarda128|All files|*.*").split(";;");
    const QStringList all = patternsOf(entries[1]);
    for (const char* name : {"README", "id_rsa", "pid", "notes.txt", "a.doc.Quarda128"})
        EXPECT_TRUE(QDir::match(all, name)) << name;
    const QStringList encrypted = patternsOf(entries[0]);
    EXPECT_TRUE(QDir::match(encrypted, "a.doc.Quarda128"));
    EXPECT_FALSE(QDir::match(encrypted, "README"));
}

}  // namespace
