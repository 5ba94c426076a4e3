#pragma once
// The encrypt browser window. The folder tree and file list are not part of this version; the
// window says so.
#include "app/BrowserPlaceholder.h"

class TQuardaEncryptfrm : public TBrowserPlaceholder {
public:
    explicit TQuardaEncryptfrm(QWidget* owner = nullptr)
        : TBrowserPlaceholder(owner, "QuardaEncryptfrm", "Encrypt File") {}
};
