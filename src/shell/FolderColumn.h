#pragma once
// The columns of the folder list: six records in a fixed order, each change reported to the
// owning list, and the stored form "FolderColumn": ('Name' 0 200 True 'Extension' 0 50 False ...).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace quarda::shell {

enum TColumnName { cnName, cnExtension, cnSize, cnAttributes, cnType, cnModified };
inline constexpr int kColumnNames = 6;

enum TColumnSortOrder { soAscending, soDescending, soUnSorted };

// The toolkit's alignments, as stored.
enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

struct TColumnRec {
    std::string Caption;
    int Alignment = taLeftJustify;
    std::int32_t Width = 0;
    bool Visible = false;
};

class TFolderColumn {
public:
    // onChange runs after every change (the list rebuilds its columns then).
    explicit TFolderColumn(std::function<void()> onChange = {});

    const std::string& GetCaption(TColumnName column) const { return columns_[column].Caption; }
    int GetAlignment(TColumnName column) const { return columns_[column].Alignment; }
    std::int32_t GetWidth(TColumnName column) const { return columns_[column].Width; }
    bool GetVisible(TColumnName column) const { return columns_[column].Visible; }
    const TColumnRec& Column(TColumnName column) const { return columns_[column]; }

    void SetCaption(TColumnName column, const std::string& caption);
    void SetAlignment(TColumnName column, int alignment);
    void SetWidth(TColumnName column, std::int32_t width);
    // The Name column is always shown: its flag is not touched.
    void SetVisible(TColumnName column, bool visible);

    // Set when the set of visible columns changed, so the list makes its columns anew.
    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }

    // The stored value, always written.
    std::string WriteFolderColumn() const;
    // Reads a stored value; then Name is visible and left aligned. False (and nothing changed)
    // when the text is not six groups of caption, alignment, width and flag.
    bool ReadFolderColumn(const std::string& text);

private:
    void changed();

    std::array<TColumnRec, kColumnNames> columns_;
    bool changed_ = true;
    std::function<void()> onChange_;
};

}  // namespace quarda::shell
