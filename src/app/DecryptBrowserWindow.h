#pragma once
// The decrypt browser window. The folder tree and file list are not part of this version; the
// window says so.
#include "app/BrowserPlaceholder.h"

class TQuardaDecryptfrm : public TBrowserPlaceholder {
public:
    explicit TQuardaDecryptfrm(QWidget* owner = nullptr)
        : TBrowserPlaceholder(owner, "QuardaDecryptfrm", "Decrypt File") {}
};
