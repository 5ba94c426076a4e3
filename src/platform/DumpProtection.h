#pragma once
// Keeps the program's memory, which holds passwords, keys and plain text, out of core dumps and
// away from other processes of the same user: called first thing in main.
namespace quarda::platform {

// Makes the process non-dumpable (no core file, no attaching by a debugger of the same user, its
// /proc files owned by root) and sets its core size limit to zero, which the processes it starts
// inherit.
void protectFromDumps();

}  // namespace quarda::platform
