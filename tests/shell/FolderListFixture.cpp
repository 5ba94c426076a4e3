#include "FolderListFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QThread>

#include "shell/FolderViews.h"

namespace quarda::test {

namespace fs = std::filesystem;

FolderListTest::FolderListTest()
        : root_((home() / "tree").string()), scopedDialogs_(std::make_unique<platform::ScopedDialogs>(dialogs_))
{
    fs::create_directories(root_);
}

FolderListTest::~FolderListTest() = default;

std::unique_ptr<shell::TFolderEnumerator> FolderListTest::makeList(const std::string& folder, bool allColumns)
{
    auto list = std::make_unique<shell::TFolderEnumerator>();
    list->SetViewStyle(shell::vsReport);
    list->resize(800, 600);
    if (allColumns) {
        list->FolderColumns().SetVisible(shell::cnExtension, true);
        list->FolderColumns().SetVisible(shell::cnAttributes, true);
    }
    list->SetFolder(folder);
    return list;
}

std::vector<std::string> FolderListTest::captions(const shell::TFolderEnumerator& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.ItemCaption(i).toStdString());
    return out;
}

std::vector<std::string> FolderListTest::headers(const shell::TFolderEnumerator& list)
{
    std::vector<std::string> out;
    for (int c = 0; c < list.Model()->columnCount(); ++c)
        out.push_back(list.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    return out;
}

int FolderListTest::rowOf(const shell::TFolderEnumerator& list, const std::string& caption)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.ItemCaption(i).toStdString() == caption) return i;
    return -1;
}

void FolderListTest::select(shell::TFolderEnumerator& list, const std::vector<std::string>& names)
{
    std::vector<int> rows;
    for (const auto& n : names) rows.push_back(rowOf(list, n));
    list.SetSelectedRows(rows);
}

std::vector<std::string> FolderListTest::selected(const shell::TFolderEnumerator& list)
{
    std::vector<std::string> out;
    for (int row : list.SelectedRows()) out.push_back(list.ItemCaption(row).toStdString());
    return out;
}

QPoint FolderListTest::centreOf(const shell::TFolderEnumerator& list, int row)
{
    QAbstractItemView* view = list.View();
    return view->visualRect(list.Model()->index(row, 0)).center();
}

void makeFile(const std::string& path, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out << std::string(size, 'x');
}

}  // namespace quarda::test
