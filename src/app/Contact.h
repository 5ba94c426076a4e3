#pragma once
// The maker's addresses, shown in the export notice and the about window.
namespace quarda::contact {

inline constexpr char kWebAddress[] = "https://www.lumenforge.example/quarda/";
inline constexpr char kSupportMail[] = "support@lumenforge.example";
inline constexpr char kSuggestionsMail[] = "ideas@lumenforge.example";

}  // namespace quarda::contact
