#pragma once
// An editable drop-down list that remembers its entries, most recent first, in the registry of
// the current user. The owner decides when to load, remember and save.
#include <cstdint>

#include <QComboBox>
#include <QString>
#include <QStringList>

class TMemoryListBox : public QComboBox {
public:
    explicit TMemoryListBox(QWidget* parent = nullptr);

    // Key path of the store under the current user, the section in it, and the highest entry
    // index that is loaded (so up to A_MaxKeys + 1 entries).
    QString A_RootKey;
    QString A_KeyName;
    std::int16_t A_MaxKeys = 0;

    bool ContainsItem(const QString& text) const;
    // The edit text goes on top of the list; every text stays once, first occurrence kept.
    void RememberText();
    // Replaces the list by the stored entries. Registry errors are raised.
    void LoadItems();
    // RememberText, then the whole list into the store. Registry errors are raised.
    void SaveItems();

    QStringList entries() const;

private:
    // Replaces the list while keeping the edit text as it was: a combo box would otherwise put
    // its first entry into the edit field.
    void replaceEntries(const QStringList& entries);
};
