// The window's one layout table and the menu bar as read from its table, against the window
// as built: the end-to-end tests find controls and menu entries by these alone, so a table
// that drifts from the window makes them click the wrong place.

#include "support/ControlsFixture.h"
#include "window/ControlLayout.h"
#include "window/MenuTable.h"
#include "window/Twips.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QRect pixelsOf(const QRect &twips)
{
    return Twips::rect(twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // Every control of the table is in the window, in the parent the table names, where the
    // table puts it; one in a frame lies in the client area where the table's sum says.
    void tableIsWhereTheControlsAre()
    {
        ControlsFixture f;
        QWidget *client = f.window->centralWidget();
        const QStringList names = ControlLayout::Names();
        QVERIFY(names.size() > 100);
        for (const QString &name : names) {
            const auto *control = f.window->findChild<QWidget *>(name);
            QVERIFY2(control, qPrintable(name));
            const QString parent = ControlLayout::ParentOf(name);
            QCOMPARE(control->parentWidget()->objectName(), parent.isEmpty() ? u"client"_s : parent);
            QCOMPARE(control->geometry(), pixelsOf(ControlLayout::PlaceOf(name)));
            // Each place is cut to whole pixels on its own, so a frame's control may lie a
            // pixel short of the sum in twips.
            const QPoint inClient = control->mapTo(client, QPoint(0, 0));
            const QPoint bySum = pixelsOf(ControlLayout::PlaceInClient(name)).topLeft();
            QVERIFY2((inClient - bySum).manhattanLength() <= 2, qPrintable(name));
        }
    }

    // A name that is not a control of the window is not in the table.
    void tableHoldsOnlyControls()
    {
        QVERIFY(ControlLayout::Holds(u"Command2"_s));
        QVERIFY(ControlLayout::Holds(u"Command10(13)"_s));
        QVERIFY(!ControlLayout::Holds(u"Command10(14)"_s));
        QVERIFY(!ControlLayout::Holds(u"Command99"_s));
    }

    // The menus, entries and submenu entries in the order a person meets them on the bar.
    void menuBarAsReadIsTheMenuBar()
    {
        ControlsFixture f;
        const auto captions = [](const QMenu *menu) {
            QStringList shown;
            for (const QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    shown << action->text();
            }
            return shown;
        };
        const std::vector<MenuBarMenu> read = MenuBarAsRead();
        QList<const QMenu *> menus;
        for (const QAction *action : f.window->menuBar()->actions()) {
            if (action->menu())
                menus << action->menu();
        }
        QCOMPARE(static_cast<qsizetype>(read.size()), menus.size());
        for (size_t i = 0; i < read.size(); ++i) {
            const QMenu *menu = menus.at(static_cast<qsizetype>(i));
            QCOMPARE(read[i].caption, menu->title());
            QStringList entries;
            for (const MenuBarEntry &entry : read[i].entries)
                entries << entry.caption;
            QCOMPARE(entries, captions(menu));
            for (const QAction *action : menu->actions()) {
                if (!action->menu())
                    continue;
                const auto entry = std::find_if(read[i].entries.begin(), read[i].entries.end(),
                                                [&](const MenuBarEntry &e) { return e.caption == action->text(); });
                QVERIFY(entry != read[i].entries.end());
                QCOMPARE(entry->submenu, captions(action->menu()));
            }
        }
    }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
