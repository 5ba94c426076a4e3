#include "app/EncryptionChoice.h"
#include "platform/UiText.h"

#include <QHBoxLayout>

#include <QRadioButton>

#include "core/ErrorReport.h"
#include "core/Settings.h"

namespace {

// Checks the two buttons as given, both off included: the settings may leave neither chosen,
// which a group of exclusive buttons would not allow.
void setChecks(QRadioButton* enc128bit, bool checked128, QRadioButton* enc25bit, bool checked25)
{
    enc128bit->setAutoExclusive(false);
    enc25bit->setAutoExclusive(false);
    enc128bit->setChecked(checked128);
    enc25bit->setChecked(checked25);
    enc128bit->setAutoExclusive(true);
    enc25bit->setAutoExclusive(true);
}

}  // namespace

void quarda::loadEncryptionChoice(QRadioButton* enc128bit, QRadioButton* enc25bit)
{
    quarda::runReportingErrors([&] {
        const quarda::EncryptionChoiceState state = quarda::startingEncryptionChoice();
        enc25bit->setEnabled(state.enabled25);
        enc128bit->setEnabled(state.enabled128);
        setChecks(enc128bit, state.checked128, enc25bit, state.checked25);
    });
}

int quarda::chosenEncryptionMode(const QRadioButton* enc25bit) { return enc25bit->isChecked() ? 25 : 128; }

QHBoxLayout* quarda::makeEncryptionChoice(QWidget* parent, QRadioButton*& enc128bit, QRadioButton*& enc25bit)
{
    enc128bit = new QRadioButton(Ui::tr("128 bit"), parent);
    enc128bit->setObjectName("enc128bit");
    enc25bit = new QRadioButton(Ui::tr("25 bit"), parent);
    enc25bit->setObjectName("enc25bit");
    enc25bit->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(enc128bit);
    row->addWidget(enc25bit);
    return row;
}
