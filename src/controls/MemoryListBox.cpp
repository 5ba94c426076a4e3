#include "controls/MemoryListBox.h"

#include <string>

#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/RegistryStore.h"

namespace {

constexpr char kCountValue[] = "NumKeys";

std::string itemValue(int index) { return "item" + std::to_string(index); }

}  // namespace

TMemoryListBox::TMemoryListBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // The owner remembers texts; Enter must not add entries on its own.
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
}

bool TMemoryListBox::ContainsItem(const QString& text) const
{
    // Byte for byte: texts that differ only in letter case are two entries.
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == text) return true;
    }
    return false;
}

QStringList TMemoryListBox::entries() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i) list << itemText(i);
    return list;
}

void TMemoryListBox::replaceEntries(const QStringList& list)
{
    const QString edit = currentText();
    const QSignalBlocker blocker(this);
    clear();
    addItems(list);
    setCurrentIndex(-1);
    setEditText(edit);
}

void TMemoryListBox::RememberText()
{
    QStringList sequence = entries();
    sequence.prepend(currentText());
    QStringList result;
    for (const QString& text : sequence) {
        if (!result.contains(text)) result << text;
    }
    replaceEntries(result);
}

void TMemoryListBox::LoadItems()
{
    replaceEntries({});
    quarda::platform::RegistryStore store(A_RootKey.toStdString());
    const std::string section = A_KeyName.toStdString();
    auto last = static_cast<std::int16_t>(store.readInteger(section, kCountValue, 0));
    if (last > A_MaxKeys) last = A_MaxKeys;
    QStringList list;
    for (int i = 0; i <= last; ++i) list << QString::fromStdString(store.readString(section, itemValue(i), ""));
    replaceEntries(list);
}

void TMemoryListBox::SaveItems()
{
    RememberText();
    quarda::platform::RegistryStore store(A_RootKey.toStdString());
    const std::string section = A_KeyName.toStdString();
    const QStringList list = entries();
    store.writeInteger(section, kCountValue, static_cast<std::int16_t>(list.size() - 1));
    for (int i = 0; i < list.size(); ++i) store.writeString(section, itemValue(i), list[i].toStdString());
}
