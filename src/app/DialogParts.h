#pragma once
// The pieces every operation dialog is made of: icon, bold title, line, labels, buttons.
#include <initializer_list>

#include <QFont>
#include <QString>
#include <QStyle>

class QBoxLayout;
class QIcon;
class QRect;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace quarda::dialogparts {

// What a window offers on its title bar is told to the window manager through these flags (the
// Motif hints on X11, the toplevel's state on Wayland); a fixed size also tells it there is
// nothing to maximise.
// A fixed dialog whose title bar offers the system menu (and its close) only.
inline constexpr Qt::WindowFlags kSystemMenuDialog = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
// A dialog with a caption and no title-bar buttons at all: the person answers it by its own
// buttons only.
inline constexpr Qt::WindowFlags kNoButtonsDialog = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Tahoma at a height in pixels, the face most windows are drawn in.
QFont tahoma(int pixelSize);

QLabel* icon(QWidget* parent, const char* name, QStyle::StandardPixmap which);
QLabel* title(QWidget* parent, const char* name, const QString& text);
QFrame* line(QWidget* parent, const char* name);
// The same at a place of its own, in windows laid out by hand.
QFrame* line(QWidget* parent, const char* name, const QRect& geometry);
// An icon at 32 by 32, in windows laid out by hand.
QLabel* image(QWidget* parent, const char* name, const QIcon& icon, const QRect& geometry);
QLabel* label(QWidget* parent, const char* name, const QString& text);
QLabel* wrapped(QWidget* parent, const char* name, const QString& text);
QPushButton* button(QWidget* parent, const char* name, const QString& text);
// A flat button: never the default, so Enter presses it only when it has the focus.
QPushButton* flatButton(QWidget* parent, const char* name, const QString& text);

// The given size, made taller when this system's fonts need more room for the wrapped texts.
void fixSize(QWidget* dialog, int width, int height);

// The icon beside the title.
QBoxLayout* header(QLabel* icon, QLabel* title);
// Buttons at the right.
QBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace quarda::dialogparts
