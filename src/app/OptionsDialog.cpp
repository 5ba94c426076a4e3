#include "app/OptionsDialog.h"
#include "platform/UiText.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

#include "app/DialogParts.h"
#include "app/NotificationIcon.h"
#include "core/EngineBinding.h"
#include "core/ErrorReport.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/desktop/Fonts.h"

namespace {

template <class Control>
Control* make(QWidget* parent, const char* name, const QString& text, QRect where)
{
    auto* c = new Control(text, parent);
    c->setObjectName(name);
    c->setGeometry(where);
    return c;
}

constexpr char kBothDisabled[] =
    QT_TRANSLATE_NOOP("Ui",
                      "You have attempted to disable both 128bit and 25bit encryption.\r\n\r\nThey can not both be "
                      "simultaneously disabled because no files would be able to be encrypted or decrypted.Please "
                      "enable at least one of the encryption types and try again.");

}  // namespace

void quarda::setChosen(QRadioButton* button, bool chosen)
{
    if (chosen || !button->isChecked()) {
        button->setChecked(chosen);
        return;
    }
    // An exclusive button refuses to be cleared while it is the chosen one.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

TOptionsfrm::TOptionsfrm(QWidget* owner) : QDialog(owner, quarda::dialogparts::kSystemMenuDialog)
{
    setObjectName("Optionsfrm");
    setWindowTitle(Ui::tr("Program Options"));
    setFixedSize(444, 312);
    const QFont font = quarda::dialogparts::tahoma(11);
    setFont(font);

    Image1 = quarda::dialogparts::image(this, "Image1", quarda::programIcon(), {8, 8, 32, 32});
    Label1 = make<QLabel>(this, "Label1", Ui::tr("Customize Pelora.Quarda"), {48, 18, 300, 16});
    QFont bold = font;
    bold = quarda::platform::desktop::boldFont(bold);
    Label1->setFont(bold);
    Bevel1 = quarda::dialogparts::line(this, "Bevel1", {8, 44, 428, 2});
    Label3 = make<QLabel>(this, "Label3",
                          Ui::tr("Due to export restrictions in place by the NSA, only files encrypted "
                                 "with a bit-code of less than 40 can be used outside of North America.  "
                                 "So that encrypted files can be sent to people outside of this area, we "
                                 "have included a 25bit version of Quarda."),
                          {11, 52, 422, 39});
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2 = make<QLabel>(this, "Label2", Ui::tr("Default Encryption Mode:"), {11, 100, 200, 16});
    Label2->setFont(bold);
    enc25bit = make<QRadioButton>(this, "enc25bit", Ui::tr("2&5 bit Encryption"), {24, 120, 180, 20});
    enc128bit = make<QRadioButton>(this, "enc128bit", Ui::tr("12&8 bit Encryption"), {24, 142, 180, 20});
    enc25bit->setChecked(true);
    enable128bit = make<QCheckBox>(this, "enable128bit", Ui::tr("Enable &128bit Encryption"), {232, 120, 200, 20});
    enable25bit = make<QCheckBox>(this, "enable25bit", Ui::tr("Enable &25bit Encryption"), {232, 142, 200, 20});
    enable128bit->setChecked(true);
    enable25bit->setChecked(true);
    Label4 = make<QLabel>(this, "Label4",
                          Ui::tr("Note: If you are outside of North America, you can neither purchase or "
                                 "use the 128bit version of Quarda."),
                          {11, 172, 422, 28});
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CheckBox4 = make<QCheckBox>(this, "CheckBox4", Ui::tr("&Respond to events with sound."), {11, 210, 300, 20});
    CheckBox1 = make<QCheckBox>(this, "CheckBox1", Ui::tr("&Fade Dialog Captions where possible"), {11, 232, 300, 20});
    CheckBox4->setChecked(true);
    CheckBox1->setChecked(true);
    BitBtn2 = make<QPushButton>(this, "BitBtn2", Ui::tr("&Cancel"), {278, 276, 75, 27});
    BitBtn1 = make<QPushButton>(this, "BitBtn1", Ui::tr("&OK"), {361, 276, 75, 27});
    BitBtn1->setDefault(true);

    // A change of the box runs the handler, whoever makes it.
    QObject::connect(enable128bit, &QCheckBox::toggled, this, &TOptionsfrm::enable128bitClick);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, &TOptionsfrm::BitBtn1Click);
    QObject::connect(BitBtn2, &QPushButton::clicked, this, &TOptionsfrm::BitBtn2Click);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TOptionsfrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    quarda::runReportingErrors([this] { FormShow(); });
}

void TOptionsfrm::FormShow()
{
    using quarda::ReadSetting;
    namespace settings = quarda::settings;
    if (!quarda::Is128BitEngineInstalled()) {
        enc128bit->setEnabled(false);
        enable128bit->setEnabled(false);
        enc25bit->setEnabled(true);
        enable25bit->setEnabled(true);
        enable25bit->setChecked(true);
        enable128bit->setChecked(false);
        quarda::setChosen(enc25bit, true);
        quarda::setChosen(enc128bit, false);
    } else if (!quarda::Is25BitEngineInstalled()) {
        // The mirror of the rule above, for the 25-bit engine missing.
        enc25bit->setEnabled(false);
        enable25bit->setEnabled(false);
        enc128bit->setEnabled(true);
        enable128bit->setEnabled(true);
        enable128bit->setChecked(true);
        enable25bit->setChecked(false);
        quarda::setChosen(enc128bit, true);
        quarda::setChosen(enc25bit, false);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(enc25bit), static_cast<QWidget*>(enc128bit),
                           static_cast<QWidget*>(enable25bit), static_cast<QWidget*>(enable128bit)})
            w->setEnabled(true);
        enable25bit->setChecked(ReadSetting(settings::kEnable25Bit));
        enable128bit->setChecked(ReadSetting(settings::kEnable128Bit));
        quarda::setChosen(enc25bit, ReadSetting(settings::kEncrypt25Bit));
        quarda::setChosen(enc128bit, ReadSetting(settings::kEncrypt128Bit));
    }
    CheckBox4->setChecked(ReadSetting(settings::kUseSounds));
    CheckBox1->setChecked(ReadSetting(settings::kUseFade));
}

void TOptionsfrm::enable128bitClick()
{
    if (!enable128bit->isChecked()) {
        quarda::setChosen(enc25bit, true);
        enc128bit->setEnabled(false);
    } else {
        enc128bit->setEnabled(true);
    }
}

void TOptionsfrm::BitBtn1Click()
{
    using quarda::platform::Buttons;
    using quarda::platform::MessageKind;
    if (!enable128bit->isChecked() && !enable25bit->isChecked()) {
        quarda::platform::showMessage(MessageKind::Error, Buttons::Cancel, kBothDisabled);
        return;
    }
    const bool saved = quarda::runReportingErrors([this] {
        using quarda::WriteSetting;
        namespace settings = quarda::settings;
        WriteSetting(settings::kEnable25Bit, enable25bit->isChecked());
        WriteSetting(settings::kEnable128Bit, enable128bit->isChecked());
        WriteSetting(settings::kEncrypt25Bit, enc25bit->isChecked());
        WriteSetting(settings::kEncrypt128Bit, enc128bit->isChecked());
        WriteSetting(settings::kUseSounds, CheckBox4->isChecked());
        WriteSetting(settings::kUseFade, CheckBox1->isChecked());
    });
    // A refused write has been reported; the dialog stays so the choices are not lost.
    if (saved) accept();
}

void TOptionsfrm::BitBtn2Click() { reject(); }
