#include "app/DialogParts.h"
#include "platform/desktop/Fonts.h"

#include <algorithm>

#include <QFrame>
#include <QIcon>
#include <QLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace quarda::dialogparts {

QFont tahoma(int pixelSize)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    return font;
}

QLabel* icon(QWidget* parent, const char* name, QStyle::StandardPixmap which)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setPixmap(parent->style()->standardIcon(which).pixmap(32, 32));
    image->setFixedSize(32, 32);
    return image;
}

QLabel* title(QWidget* parent, const char* name, const QString& text)
{
    QLabel* result = label(parent, name, text);
    QFont bold = result->font();
    bold = quarda::platform::desktop::boldFont(bold);
    result->setFont(bold);
    return result;
}

QFrame* line(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QFrame* line(QWidget* parent, const char* name, const QRect& geometry)
{
    QFrame* frame = line(parent, name);
    frame->setGeometry(geometry);
    return frame;
}

QLabel* image(QWidget* parent, const char* name, const QIcon& icon, const QRect& geometry)
{
    auto* result = new QLabel(parent);
    result->setObjectName(name);
    result->setGeometry(geometry);
    result->setPixmap(icon.pixmap(32, 32));
    return result;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(name);
    return result;
}

QLabel* wrapped(QWidget* parent, const char* name, const QString& text)
{
    QLabel* result = label(parent, name, text);
    result->setWordWrap(true);
    return result;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    // Enter presses the focused button, as Space does; the default one only when no button
    // has the focus.
    result->setAutoDefault(true);
    return result;
}

QPushButton* flatButton(QWidget* parent, const char* name, const QString& text)
{
    QPushButton* result = button(parent, name, text);
    result->setFlat(true);
    result->setDefault(false);
    return result;
}

void fixSize(QWidget* dialog, int width, int height)
{
    QLayout* layout = dialog->layout();
    if (layout != nullptr) height = std::max(height, layout->totalHeightForWidth(width));
    dialog->setFixedSize(width, height);
}

QBoxLayout* header(QLabel* icon, QLabel* title)
{
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(title, 1);
    return row;
}

QBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace quarda::dialogparts
