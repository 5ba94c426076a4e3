#include "platform/ShortfallText.h"

#include <vector>

#include "platform/UiText.h"

namespace quarda::platform {

std::string describeShortfall(const MetadataShortfall& missing)
{
    std::vector<std::string> parts;
    if (missing.permissions) parts.push_back(Ui::tr("the permissions").toStdString());
    if (missing.accessControlList) parts.push_back(Ui::tr("the access control list").toStdString());
    if (!missing.attributes.empty()) {
        std::string names;
        for (std::size_t i = 0; i < missing.attributes.size(); ++i) names += (i ? ", " : "") + missing.attributes[i];
        parts.push_back(filled(missing.attributes.size() == 1 ? Ui::tr("the extended attribute %1")
                                                              : Ui::tr("the extended attributes %1"),
                               {names}));
    }
    if (parts.empty()) return {};
    std::string text = parts.front();
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) text += ", " + parts[i];
    return parts.size() == 1 ? text : filled(Ui::tr("%1 and %2"), {text, parts.back()});
}

std::string shortfallReason(const MetadataShortfall& missing)
{
    const std::size_t things = std::size_t{missing.permissions} + std::size_t{missing.accessControlList} +
                               missing.attributes.size();
    return (things > 1 ? Ui::tr("its file system did not take them") : Ui::tr("its file system did not take it"))
        .toStdString();
}

}  // namespace quarda::platform
