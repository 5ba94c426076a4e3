#include "app/DecryptedTextWindow.h"
#include "platform/UiText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DialogParts.h"
#include "platform/clipboard/Clipboard.h"

TfrmSecureMessage::TfrmSecureMessage(quarda::platform::Clipboard& clipboard, QWidget* owner)
        : QDialog(owner, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                             Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
          clipboard_(clipboard)
{
    setObjectName("frmSecureMessage");
    setWindowTitle(Ui::tr("Secure Clipboard Message"));
    setFont(quarda::dialogparts::tahoma(11));

    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setUndoRedoEnabled(false);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette white = RichEdit1->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    RichEdit1->setPalette(white);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(36);
    BitBtn1 = quarda::dialogparts::button(Panel1, "BitBtn1", Ui::tr("&Close"));
    BitBtn1->setDefault(true);
    BitBtn2 = quarda::dialogparts::button(Panel1, "BitBtn2", Ui::tr("&Put Document on Clipboard"));
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSecureMessage::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSecureMessage::BitBtn2Click);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    panelLayout->addStretch(1);
    panelLayout->addWidget(BitBtn2);
    panelLayout->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(RichEdit1, 1);
    layout->addWidget(Panel1);
    resize(473, 424);
}

TfrmSecureMessage::~TfrmSecureMessage() { wipeView(); }

void TfrmSecureMessage::wipeView()
{
    RichEdit1->clear();
    RichEdit1->document()->clearUndoRedoStacks();
}

void TfrmSecureMessage::closeEvent(QCloseEvent* event)
{
    wipeView();
    QDialog::closeEvent(event);
}

void TfrmSecureMessage::BitBtn1Click()
{
    wipeView();
    close();
}

void TfrmSecureMessage::BitBtn2Click()
{
    RichEdit1->selectAll();
    clipboard_.setShortLivedText(RichEdit1->toPlainText().toStdString());
}
