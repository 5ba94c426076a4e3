#pragma once
// The frame the encrypt and decrypt browser windows share: the banner, the folder tree beside the
// file list, and the bottom panel with the window's own entries and its two buttons.
#include <initializer_list>
#include <string>

#include <QDialog>

class QGridLayout;
class QPushButton;
class QSplitter;
class TNetGradient;
namespace quarda::shell {
class TFolderEnumerator;
class TNameSpaceEnumerator;
}  // namespace quarda::shell

class TBrowserWindow : public QDialog {
public:
    TNetGradient* NetGradient1;
    quarda::shell::TNameSpaceEnumerator* NameSpaceEnumerator1;
    QSplitter* Splitter1;
    quarda::shell::TFolderEnumerator* FolderEnumerator1;
    QWidget* Panel1;
    QPushButton* BitBtn1;  // the window's action, pressed by Enter
    QPushButton* BitBtn2;  // "Cancel", pressed by Escape

protected:
    // caption is the title bar's text, banner the banner's and action BitBtn1's; the panel is
    // panelHeight high at the bottom of a client area 462 wide and clientHeight high.
    TBrowserWindow(QWidget* owner, const char* name, const char* caption, const char* banner, const char* action,
                   int clientHeight, int panelHeight);

    // The path of the item selected in the list; empty when none is, or it has no path.
    std::string firstSelectedPath() const;

    // Runs each time the window is shown: the list re-reads its folder.
    virtual void FormShow();
    virtual void BitBtn1Click() = 0;
    void BitBtn2Click();

    // The panel's rows: a label in column 0, its entries in column 1; the buttons hold column 2
    // of the first two rows.
    QGridLayout* panelGrid() const { return panelGrid_; }
    // Tab goes from the tree to the list and on through the panel's entries, then the buttons.
    void setPanelTabOrder(std::initializer_list<QWidget*> entries);

    void showEvent(QShowEvent* event) override;

private:
    QGridLayout* panelGrid_;
};
