#include "rolls/RulesAnnouncement.h"

#include "chat/modUtil.h"
#include "rolls/RollLines.h"
#include "window/BrimlowControls.h"
#include "window/SubsystemContext.h"
#include "window/ThemeQuery.h"

#include <QPushButton>

RulesAnnouncement::RulesAnnouncement(const SubsystemContext &context, const ThemeQuery &theme, QObject *parent)
    : QObject(parent), ui_(context.ui), theme_(theme)
{
    connect(ui_.Rules, &QPushButton::clicked, this, &RulesAnnouncement::Rules_Click);
}

void RulesAnnouncement::Rules_Click()
{
    ui_.Rules->setEnabled(false);
    // The opening is said whole before the first pause: a theme changed during the pauses
    // is heard from the next Rules on.
    const Theme theme = theme_.selected();
    const QString customName = theme == Theme::Custom ? theme_.themeName() : QString();
    for (const QString &line : RollLines::RulesOpening(theme, customName))
        modUtil::SayLine(line);

    const auto &runs = RollLines::RulesRuns();
    for (size_t run = 0; run < runs.size(); ++run) {
        for (const QString &line : runs[run])
            modUtil::SayLine(line);
        if (run + 1 < runs.size())
            modUtil::PauseSeconds(RollLines::kRulesPauseSeconds);
    }
    ui_.Rules->setEnabled(true);
}
