#pragma once

#include "window/ThemeQuery.h"

#include <QObject>

class frmCustom;
struct SubsystemContext;

// Rolls and themes: the roll buttons and the direction of play, the Theme menu, the theme
// editor with its file, and the rules. The editor answers the theme query that the window
// hands every subsystem made after this one.
class RollsSubsystem : public QObject
{
    Q_OBJECT

public:
    RollsSubsystem(const SubsystemContext &context, QObject *parent);

    // The editor's answers; asking makes the editor if it is not there yet.
    const ThemeQuery &theme() const { return editorTheme_; }
    // The theme editor, made the first time it is needed (the window makes it soon after it
    // first shows, or a question about the theme does). It starts with the default texts.
    frmCustom &editor();

    void mnuEditCustom_Click();
    void mnuLoadCustom_Click();

private:
    class EditorThemeQuery : public ThemeQuery
    {
    public:
        explicit EditorThemeQuery(RollsSubsystem &rolls) : rolls_(rolls) {}
        Theme selected() const override;
        CustomTexts customTexts() const override;
        QString themeName() const override;

    private:
        RollsSubsystem &rolls_;
    };

    const SubsystemContext &context_;
    frmCustom *editor_ = nullptr;
    EditorThemeQuery editorTheme_{*this};
};
