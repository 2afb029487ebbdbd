#include "macros/MacroBank.h"

#include "chat/modDAPI.h"
#include "macros/MacroBoxes.h"
#include "persistence/PaceDelay.h"
#include "text/SaidLines.h"
#include "window/BrimlowControls.h"
#include "window/RightButtonMenu.h"
#include "window/SubsystemContext.h"
#include "window/Twips.h"
#include "window/ViewSwitch.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include <vector>

MacroBank::MacroBank(const SubsystemContext &context, QObject *parent)
    : QObject(parent), ui_(context.ui), window_(context.window)
{
    auto *menus = new RightButtonMenu(this);
    for (int i = 0; i < kMacros; ++i) {
        QPushButton *button = ui_.cmdCommunicate[static_cast<size_t>(i)];
        connect(button, &QPushButton::clicked, this, [this, i] { cmdCommunicate_Click(i); });
        menus->attach(button, ui_.mnuMacros);
    }

    std::vector<ViewSwitch::View> texts;
    std::vector<ViewSwitch::View> labels;
    for (int i = 0; i < kMacros; ++i) {
        const QString number = QString::number(i + 1);
        QTextEdit *text = ui_.txtText[static_cast<size_t>(i)];
        // Centred for every line, also those a loaded file brings, not only the first.
        QTextOption centred = text->document()->defaultTextOption();
        centred.setAlignment(Qt::AlignHCenter);
        text->document()->setDefaultTextOption(centred);
        texts.push_back({text, kEditorCaption + number});
        labels.push_back({ui_.txtLabel[static_cast<size_t>(i)], {}});
    }
    new ViewSwitch(ui_.HScroll1, ui_.fra1, std::move(texts), this);
    new ViewSwitch(ui_.HScroll1, nullptr, std::move(labels), this);
    connect(ui_.HScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { ui_.LabelNumber->setText(kLabelCaption + QString::number(value + 1)); });

    connect(ui_.mnuEdit, &QAction::triggered, this, &MacroBank::mnuEdit_Click);
    connect(ui_.Command26, &QPushButton::clicked, this, &MacroBank::Command26_Click);
    connect(ui_.Command29, &QPushButton::clicked, this, &MacroBank::Command29_Click);
}

void MacroBank::cmdCommunicate_Click(int index)
{
    QPushButton *button = ui_.cmdCommunicate[static_cast<size_t>(index)];
    button->setEnabled(false);
    // The lines are taken now: editing the macro while it is said changes the next saying.
    const QStringList lines = SaidLines(MacroBoxes::text(*ui_.txtText[static_cast<size_t>(index)]));
    for (const QString &line : lines) {
        // The macro speaks as the host, not under the announcer's avatar name.
        modDAPI::CommunicateWithRetry(wadapi::kSayInRoom, QString(), line);
        PaceDelay(ui_);
    }
    button->setEnabled(true);
}

void MacroBank::mnuEdit_Click()
{
    // The narrow width hides the door-prize column and leaves its menu entry's caption alone.
    Twips::applyWindowSize(window_, kLeftColumnWidth, kEditorHeight);
}

void MacroBank::Command26_Click()
{
    ui_.txtText[static_cast<size_t>(ui_.HScroll1->value())]->clear();
}

void MacroBank::Command29_Click()
{
    Twips::applyWindowHeight(window_, kClosedHeight);
}
