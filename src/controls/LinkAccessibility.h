#pragma once
// What screen readers are told of the link labels: a THyperLabel with a caption is a button
// named by its caption (the accelerator's '&' taken out) that can be pressed; one showing only
// a picture beside such a link is a picture; a TUrlLabel is a link that can be pressed. Without
// this they are plain labels that a screen reader can only focus.
namespace quarda::controls {

// Tells Qt's accessibility about them; once per process, from the first link label on.
void installLinkAccessibility();

}  // namespace quarda::controls
