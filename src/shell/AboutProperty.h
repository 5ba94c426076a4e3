#pragma once
// The About property of the shell controls: a value for the form designer's about box, with no
// behaviour at run time.
namespace quarda::shell {

enum TAbout { taAbout };

}  // namespace quarda::shell
