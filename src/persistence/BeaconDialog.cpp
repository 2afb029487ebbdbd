/*
 * Shows the beacon settings in a form and turns what is typed back into a BeaconSettings. The
 * boxes are parsed afresh at each call of settings(), so the check made on OK and the value a
 * caller takes after exec() come from the same parsing.
 */
#include "persistence/BeaconDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

BeaconDialog::BeaconDialog(const BeaconSettings &settings, QWidget *parent) : QDialog(parent), given_(settings)
{
    setObjectName(QStringLiteral("frmBeacon"));
    setWindowTitle(QStringLiteral("Beacon"));
    bases_ = new QPlainTextEdit(settings.bases.join(u'\n'), this);
    bases_->setObjectName(QStringLiteral("txtBeaconBases"));
    // Tab moves on to the next field instead of putting a tab character into a base.
    bases_->setTabChangesFocus(true);
    chain_ = new QLineEdit(settings.chain, this);
    chain_->setObjectName(QStringLiteral("txtBeaconChain"));
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("lblBeaconProblem"));
    problem_->setWordWrap(true);
    problem_->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &BeaconDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &BeaconDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Bases, tried in turn (one a line):"), bases_);
    form->addRow(QStringLiteral("Chain hash:"), chain_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
}

BeaconSettings BeaconDialog::settings() const
{
    BeaconSettings typed = given_;
    // The copy still holds the old bases, and without this the typed ones would be added after
    // them.
    typed.bases.clear();
    for (const QString &line : bases_->toPlainText().split(u'\n')) {
        // Blank lines are dropped, so " a ", "" and "b" give the two bases "a" and "b", and an
        // empty box gives none.
        if (!line.trimmed().isEmpty())
            typed.bases << line.trimmed();
    }
    typed.chain = chain_->text().trimmed();
    return typed;
}

void BeaconDialog::accept()
{
    // Returning before QDialog::accept() is what keeps the dialog open, with the typed text
    // untouched.
    if (const std::optional<QString> wrong = settings().problem()) {
        problem_->setText(*wrong);
        problem_->show();
        return;
    }
    QDialog::accept();
}
