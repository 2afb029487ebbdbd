#include "window/BrimlowControls.h"
#include "text/Caption.h"

#include "window/AccessibleNames.h"
#include "window/ControlBuilders.h"
#include "window/MenuTable.h"
#include "window/Pictures.h"
#include "window/Twips.h"
#include "window/WindowLook.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace {

using ControlBuilders::button;
using ControlBuilders::frame;
using ControlBuilders::indexed;
using ControlBuilders::lineBox;
using ControlBuilders::pictureButton;
using ControlBuilders::place;
using WindowLook::fill;

QListWidget *nameList(QWidget *parent, const QString &name, QRect twips, const QColor &colour)
{
    auto *list = place<QListWidget>(parent, name, twips);
    list->setFont(WindowLook::chatFont());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setContextMenuPolicy(Qt::PreventContextMenu);
    fill(list, colour);
    return list;
}

QScrollBar *scrollBar(QWidget *parent, const QString &name, QRect twips, int maximum)
{
    auto *bar = place<QScrollBar>(parent, name, twips);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(0, maximum);
    bar->setPageStep(1);
    return bar;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, QRect twips, bool checked)
{
    auto *box = place<QCheckBox>(parent, name, twips);
    box->setText(caption);
    box->setChecked(checked);
    box->setFont(WindowLook::plainFont());
    WindowLook::darken(box);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, QRect twips)
{
    auto *control = place<QLabel>(parent, name, twips);
    control->setText(caption);
    control->setFont(WindowLook::captionFont());
    WindowLook::darken(control);
    return control;
}

void buildGameColumn(QWidget *client, BrimlowControls &ui)
{
    using Twips::rect;
    ui.Frame1 = frame(client, QStringLiteral("Frame1"), QStringLiteral("Players"), rect(120, 0, 2295, 2535));
    ui.lstAvatars = nameList(ui.Frame1, QStringLiteral("lstAvatars"), rect(120, 240, 2055, 1740), WindowLook::kPlayersRed);
    ui.lstDrawn = nameList(ui.Frame1, QStringLiteral("lstDrawn"), rect(120, 240, 2055, 1740), WindowLook::kDrawnYellow);
    ui.lstWinners = nameList(ui.Frame1, QStringLiteral("lstWinners"), rect(120, 240, 2055, 1740), WindowLook::kWinnersGreen);
    ui.lstDrawn->hide();
    ui.lstWinners->hide();
    ui.HScroll2 = scrollBar(ui.Frame1, QStringLiteral("HScroll2"), rect(120, 2160, 2055, 255), 2);

    const auto gameButton = [&](const QString &name, const QString &caption, int y, bool enabled) {
        QPushButton *control = button(client, name, caption, rect(2520, y, 1215, 255));
        control->setEnabled(enabled);
        return control;
    };
    ui.Command2 = gameButton(QStringLiteral("Command2"), QStringLiteral("New Game"), 120, true);
    ui.Command3 = gameButton(QStringLiteral("Command3"), QStringLiteral("Ask for Regs"), 480, false);
    ui.Command1 = gameButton(QStringLiteral("Command1"), QStringLiteral("Get Regs"), 840, false);
    ui.Command4 = gameButton(QStringLiteral("Command4"), QStringLiteral("Say Lists"), 1200, false);
    ui.Command7 = gameButton(QStringLiteral("Command7"), QStringLiteral("Countdown"), 1560, false);
    ui.Command5 = gameButton(QStringLiteral("Command5"), QStringLiteral("Draw Name"), 1920, false);
    ui.Command6 = gameButton(QStringLiteral("Command6"), QStringLiteral("Reset List"), 2280, false);

    ui.Check1 = checkBox(client, QStringLiteral("Check1"), QStringLiteral("Players"), rect(120, 2640, 855, 255), true);
    ui.Check2 = checkBox(client, QStringLiteral("Check2"), QStringLiteral("Already Drawn"), rect(1080, 2640, 1455, 255), false);
    ui.Check3 = checkBox(client, QStringLiteral("Check3"), QStringLiteral("Winners"), rect(2760, 2640, 975, 255), false);
    ui.Check4 = checkBox(client, QStringLiteral("Check4"), QStringLiteral("Draw List"), rect(4080, 2640, 1095, 255), true);
    ui.Check5 = checkBox(client, QStringLiteral("Check5"), QStringLiteral("DP Winners"), rect(5280, 2640, 1215, 255), false);
}

void buildRolls(QWidget *client, BrimlowControls &ui)
{
    using Twips::rect;
    ui.Frame6 = frame(client, QStringLiteral("Frame6"), QStringLiteral("Rolls"), rect(120, 3000, 3615, 1455));
    constexpr int kDieX[] = {1320, 1680, 2040, 2520, 2880, 3240};
    constexpr int kDieSize = 255;
    const int picture = Twips::toPixels(kDieSize) - 4;
    const QSize dieSize(picture, picture);
    ui.Command10[0] = button(ui.Frame6, indexed(QStringLiteral("Command10"), 0), QStringLiteral("Attack"), rect(120, 240, 975, 255));
    ui.Command10[7] = button(ui.Frame6, indexed(QStringLiteral("Command10"), 7), QStringLiteral("Defense"), rect(120, 600, 975, 255));
    for (int face = 1; face <= 6; ++face) {
        const int x = kDieX[face - 1];
        ui.Command10[static_cast<size_t>(face)] =
            pictureButton(ui.Frame6, indexed(QStringLiteral("Command10"), face), rect(x, 240, kDieSize, kDieSize),
                          Pictures::dieIcon(face, Pictures::kAttackRed), dieSize);
        ui.Command10[static_cast<size_t>(face + 7)] =
            pictureButton(ui.Frame6, indexed(QStringLiteral("Command10"), face + 7), rect(x, 600, kDieSize, kDieSize),
                          Pictures::dieIcon(face, Pictures::kDefenceBlue), dieSize);
    }
    ui.Label1 = label(ui.Frame6, QStringLiteral("Label1"), QStringLiteral("Direction of Play"), rect(120, 1080, 1815, 255));
    const QSize arrowSize(Twips::toPixels(855) - 12, Twips::toPixels(255) - 6);
    ui.Command16 = pictureButton(ui.Frame6, QStringLiteral("Command16"), rect(1680, 1080, 855, 255),
                                 Pictures::arrowIcon(true, Pictures::kArrowYellow), arrowSize);
    ui.Command17 = pictureButton(ui.Frame6, QStringLiteral("Command17"), rect(2640, 1080, 855, 255),
                                 Pictures::arrowIcon(false, Pictures::kArrowYellow), arrowSize);
    ui.Command16->setEnabled(false);
}

void buildMacros(QWidget *client, BrimlowControls &ui)
{
    using Twips::rect;
    ui.Frame2 = frame(client, QStringLiteral("Frame2"), QStringLiteral("Macros"), rect(120, 4560, 3615, 615));
    for (int i = 0; i < 10; ++i) {
        const int width = i == 9 ? 375 : 255;
        ui.cmdCommunicate[static_cast<size_t>(i)] = button(ui.Frame2, indexed(QStringLiteral("cmdCommunicate"), i),
                                                           QString::number(i + 1), rect(120 + 240 * i, 240, width, 255));
    }
    ui.Rules = button(ui.Frame2, indexed(QStringLiteral("Rules"), 10), QStringLiteral("Rules"), rect(2760, 240, 735, 255));

    ui.fra1 = frame(client, QStringLiteral("fra1"), QStringLiteral("Macro #1"), rect(120, 5400, 3615, 3015));
    for (int i = 0; i < 10; ++i) {
        auto *text = place<QTextEdit>(ui.fra1, indexed(QStringLiteral("txtText"), i), rect(120, 240, 3375, 1575));
        text->setAcceptRichText(false);
        text->setFont(WindowLook::chatFont());
        text->setAlignment(Qt::AlignHCenter);
        fill(text, WindowLook::kButtonFill);
        text->setVisible(i == 0);
        ui.txtText[static_cast<size_t>(i)] = text;
    }
    ui.HScroll1 = scrollBar(ui.fra1, QStringLiteral("HScroll1"), rect(120, 1920, 3375, 255), 9);
    ui.LabelNumber = label(ui.fra1, QStringLiteral("LabelNumber"), QStringLiteral("Macro Label # 1"), rect(120, 2280, 1455, 255));
    for (int i = 0; i < 10; ++i) {
        QLineEdit *box = lineBox(ui.fra1, indexed(QStringLiteral("txtLabel"), i), rect(1680, 2280, 1815, 285),
                                 WindowLook::kPlayersRed, WindowLook::chatFont());
        box->setVisible(i == 0);
        ui.txtLabel[static_cast<size_t>(i)] = box;
    }
    ui.Command28 = button(ui.fra1, QStringLiteral("Command28"), QStringLiteral("Load"), rect(120, 2640, 735, 255));
    ui.Command27 = button(ui.fra1, QStringLiteral("Command27"), QStringLiteral("Save"), rect(960, 2640, 735, 255));
    ui.Command26 = button(ui.fra1, QStringLiteral("Command26"), QStringLiteral("Clear"), rect(1920, 2640, 735, 255));
    ui.Command29 = button(ui.fra1, QStringLiteral("Command29"), QStringLiteral("Close"), rect(2760, 2640, 735, 255));
}

void buildDoorPrizes(QWidget *client, BrimlowControls &ui)
{
    using Twips::rect;
    ui.Frame4 = frame(client, QStringLiteral("Frame4"), QStringLiteral("Draw List"), rect(3960, 0, 2295, 2535));
    ui.lstDraw = nameList(ui.Frame4, QStringLiteral("lstDraw"), rect(120, 240, 2055, 1740), WindowLook::kPlayersRed);
    ui.lstDPWin = nameList(ui.Frame4, QStringLiteral("lstDPWin"), rect(120, 240, 2055, 1740), WindowLook::kWinnersGreen);
    ui.lstDPWin->hide();
    ui.HScroll3 = scrollBar(ui.Frame4, QStringLiteral("HScroll3"), rect(120, 2160, 2055, 255), 1);

    const auto drawButton = [&](const QString &name, const QString &caption, int y) {
        return button(client, name, caption, rect(6360, y, 1215, 255));
    };
    ui.Command14 = drawButton(QStringLiteral("Command14"), QStringLiteral("Start Draw"), 120);
    ui.Command11 = drawButton(QStringLiteral("Command11"), QStringLiteral("Say Lists"), 480);
    ui.Command13 = drawButton(QStringLiteral("Command13"), QStringLiteral("Get DP Regs"), 840);
    ui.Command9 = drawButton(QStringLiteral("Command9"), QStringLiteral("Draw Name"), 1200);
    ui.Command12 = drawButton(QStringLiteral("Command12"), QStringLiteral("Reset List"), 1560);
    ui.Command15 = drawButton(QStringLiteral("Command15"), QStringLiteral("Clear List"), 1920);
    ui.Command8 = drawButton(QStringLiteral("Command8"), QStringLiteral("< Hide Draw"), 2280);

    ui.fra3 = frame(client, QStringLiteral("fra3"), QStringLiteral("Door Prize #1"), rect(3960, 3000, 3615, 2175));
    for (int i = 0; i < 14; ++i) {
        QLineEdit *box = lineBox(ui.fra3, indexed(QStringLiteral("DPText"), i), rect(120, 240, 2535, 285),
                                 WindowLook::kPrizeBlue, WindowLook::captionFont());
        box->setText(QStringLiteral("Door Prize ") + QString::number(i + 1));
        box->setVisible(i == 0);
        ui.DPText[static_cast<size_t>(i)] = box;
    }
    ui.SayDP = button(ui.fra3, QStringLiteral("SayDP"), QStringLiteral("Say"), rect(2760, 240, 735, 255));
    ui.SayDP->setEnabled(false);
    ui.HScroll4 = scrollBar(ui.fra3, QStringLiteral("HScroll4"), rect(120, 600, 2535, 255), 13);
    ui.SayAll = button(ui.fra3, QStringLiteral("SayAll"), QStringLiteral("Say All"), rect(2760, 600, 735, 255));
    for (int i = 0; i < 14; ++i) {
        QPushButton *select = button(ui.fra3, indexed(QStringLiteral("DPSelect"), i), QString::number(i + 1),
                                     rect(120 + 240 * i, 960, 255, 255));
        select->setFont(WindowLook::prizeSelectorFont());
        ui.DPSelect[static_cast<size_t>(i)] = select;
    }
    ui.Command19 = button(ui.fra3, QStringLiteral("Command19"), QStringLiteral("Load Door Prizes"), rect(120, 1440, 1575, 255),
                          WindowLook::kPrizeBlue);
    ui.Command20 = button(ui.fra3, QStringLiteral("Command20"), QStringLiteral("Save Door Prizes"), rect(1920, 1440, 1575, 255),
                          WindowLook::kPrizeBlue);
    ui.Command18 = button(ui.fra3, QStringLiteral("Command18"), QStringLiteral("How to use Door Prize Manager"),
                          rect(120, 1800, 3375, 255), WindowLook::kPrizeBlue);
}

} // namespace

BrimlowControls BuildControls(QMainWindow &window)
{
    BrimlowControls ui;
    window.setWindowTitle(BrimlowCaption());
    window.setWindowIcon(Pictures::windowIcon());
    // A fixed border: no maximise button, and the host cannot resize the window.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    WindowLook::darken(&window);

    auto *client = new QWidget(&window);
    client->setObjectName(QStringLiteral("client"));
    WindowLook::darken(client);
    window.setCentralWidget(client);

    buildGameColumn(client, ui);
    buildRolls(client, ui);
    buildMacros(client, ui);
    buildDoorPrizes(client, ui);
    BuildMenus(window, ui);
    NameControlsForScreenReaders(ui);
    return ui;
}
