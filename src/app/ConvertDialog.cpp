#include "app/ConvertDialog.h"
#include "platform/UiText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/DialogParts.h"
#include "app/FileOpenDialog.h"
#include "app/PasswordText.h"
#include "app/ProgressWindow.h"
#include "controls/MemoryListBox.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/FileOperations.h"
#include "core/MessageText.h"
#include "core/Messages.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

TExportfrm::TExportfrm(QWidget* owner) : QDialog(owner, quarda::dialogparts::kSystemMenuDialog)
{
    setObjectName("Exportfrm");
    setWindowTitle(Ui::tr("Export file"));
    setFont(quarda::dialogparts::tahoma(11));

    Label1 = quarda::dialogparts::title(this, "Label1", Ui::tr("Convert Encrypted file"));
    Image1 = quarda::dialogparts::icon(this, "Image1", QStyle::SP_DialogSaveButton);
    Bevel1 = quarda::dialogparts::line(this, "Bevel1");
    // "distibute" is the dialog's own spelling, kept as people know the text.
    Label2 = quarda::dialogparts::wrapped(
        this, "Label2",
        Ui::tr("Due to export restrictions placed on encryption by the NSA, it is illegal to distibute "
               "files encrypted with a bit-code of more than 40."));
    Label5 = quarda::dialogparts::wrapped(
        this, "Label5",
        Ui::tr("Because of this restriction, Quarda can \"export\" 128-bit encrypted files to the "
               "25-bit version.  This lowers the overall file security but means that you can legally "
               "transfer files among countries."));
    Label3 = quarda::dialogparts::wrapped(
        this, "Label3",
        Ui::tr("Select the file you wish to export - it must be already encrypted - and then click the "
               "Export button.  The 25-bit version will have the extension \".Quarda25\" - the "
               "original file will not be changed."));
    Label4 = quarda::dialogparts::label(this, "Label4", Ui::tr("&File to Export:"));
    exportFile = new TMemoryListBox(this);
    exportFile->setObjectName("exportFile");
    exportFile->A_RootKey = "MRUExport";
    exportFile->A_KeyName = "Lumenforge\\Quarda";
    exportFile->A_MaxKeys = 5;
    Label4->setBuddy(exportFile);
    // The editor inside the box is what takes the text; a screen reader names it by the label.
    if (exportFile->lineEdit()) exportFile->lineEdit()->setAccessibleName("File to Export:");
    SpeedButton1 = quarda::dialogparts::flatButton(this, "SpeedButton1", Ui::tr("&Browse"));
    Label6 = quarda::dialogparts::label(this, "Label6", Ui::tr("Password:"));
    Edit1 = quarda::passwordEdit(this, "Edit1");
    Label6->setBuddy(Edit1);
    exportbtn = quarda::dialogparts::button(this, "exportbtn", Ui::tr("&Export"));
    exportbtn->setDefault(true);
    exportbtn->setEnabled(false);
    cancelbtn = quarda::dialogparts::button(this, "cancelbtn", Ui::tr("&Cancel"));

    connect(SpeedButton1, &QPushButton::clicked, this, &TExportfrm::SpeedButton1Click);
    connect(exportFile, &QComboBox::editTextChanged, this, &TExportfrm::exportFileChange);
    connect(exportbtn, &QPushButton::clicked, this, &TExportfrm::exportbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &TExportfrm::cancelbtnClick);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(exportFile, 1);
    fileRow->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    auto* header = new QHBoxLayout;
    header->addWidget(Label1, 1);
    header->addWidget(Image1);
    layout->addLayout(header);
    layout->addWidget(Bevel1);
    layout->addWidget(Label2);
    layout->addWidget(Label5);
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addLayout(fileRow);
    layout->addWidget(Label6);
    layout->addWidget(Edit1);
    layout->addStretch(1);
    layout->addLayout(quarda::dialogparts::buttonRow({exportbtn, cancelbtn}));
    quarda::dialogparts::fixSize(this, 357, 330);
}

void TExportfrm::showEvent(QShowEvent* event)
{
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    quarda::runReportingErrors([this] { exportFile->LoadItems(); });
    QDialog::showEvent(event);
}

void TExportfrm::SpeedButton1Click()
{
    const auto picked = quarda::runOpenDialog(this, Ui::tr("File to Export"),
                                              Ui::tr("Quarda 128 files|*.Quarda128|All files|*.*"));
    if (!picked) return;
    if (!exportFile->currentText().isEmpty()) exportFile->RememberText();
    exportFile->setEditText(*picked);
    exportbtn->setEnabled(true);
}

void TExportfrm::exportFileChange(const QString& text)
{
    exportbtn->setEnabled(quarda::platform::fileExists(text.toStdString()));
}

void TExportfrm::exportbtnClick()
{
    using quarda::platform::Buttons;
    using quarda::platform::MessageKind;
    const std::string path = exportFile->currentText().toStdString();
    if (!quarda::runReportingErrors([this] { exportFile->SaveItems(); })) return;
    if (!quarda::exportChecksPass(quarda::platform::dialogs(), path)) return;
    const PasswordText password(Edit1);
    quarda::runReportingErrors([&] {
        // The mode goes back to 128 however the conversion ends.
        struct ModeReset {
            ~ModeReset() { quarda::EncryptionMode = 128; }
        } reset;
        quarda::EncryptionMode = 128;
        quarda::runWithProgress(Ui::tr("Converting file"), [&](const quarda::OperationContext& context) {
            if (!quarda::imConvertFile(context, path, password.str())) {
                const std::string text = quarda::messages::shown(quarda::messages::kExportFailedStart) +
                                         quarda::platform::extractFileName(path) +
                                         quarda::messages::shown(quarda::messages::kExportFailedEnd);
                context.asker.ask(MessageKind::Error, Buttons::Ok, text);
            }
        });
    });
}

void TExportfrm::cancelbtnClick() { reject(); }
