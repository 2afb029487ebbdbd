#pragma once

#include "window/ThemeQuery.h"

#include <QString>
#include <QWidget>

#include <array>

class FileDialogs;
class MessageBoxes;
class QCloseEvent;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct SubsystemContext;

// The theme editor: the custom theme is the text of its thirteen fields and lives nowhere
// else, so once made (with the default texts, before anything reads them) the editor lasts
// until the program ends whether it is ever shown or not, and closing it only hides it. It
// answers the theme query for the whole program: the selected theme from the Theme menu's
// check marks, the custom texts from its fields, read at the moment they are asked for.
class frmCustom : public QWidget, public ThemeQuery
{
    Q_OBJECT

public:
    inline static const QString kCaption = QStringLiteral("Brimlow Theme Editor");

    // A window of its own, belonging to the host window and closing with it.
    explicit frmCustom(const SubsystemContext &context);

    Theme selected() const override;
    CustomTexts customTexts() const override;
    QString themeName() const override;

    // Shows the editor beside the host window without blocking it; centred on the screen the
    // first time.
    void ShowEditor();
    // Asks for a theme file and puts what it holds into the fields; a file that cannot be read
    // is told to the host and changes nothing. The dialog and a notice belong to `owner`.
    void LoadThemeFile(QWidget &owner);

    // Field 0 is the theme name, 1 to 6 the attacks, 7 to 12 the defences (CustomTheme).
    // Line breaks come back as CR LF whatever the field holds; every other character, a lone
    // CR or LF and a no-break space among them, comes back as it was put in.
    QString FieldText(int field) const;
    void SetFieldText(int field, const QString &text);

    QGroupBox *Frame3 = nullptr;
    QLineEdit *ThemeName = nullptr;
    QGroupBox *Frame1 = nullptr;
    std::array<QPushButton *, 6> AttackButton{}; // Attack1Button to Attack6Button
    std::array<QPlainTextEdit *, 6> Attack{};    // Attack1 to Attack6
    QGroupBox *Frame2 = nullptr;
    std::array<QPushButton *, 6> DefendButton{}; // Defend1Button to Defend6Button
    std::array<QPlainTextEdit *, 6> Defend{};    // Defend1 to Defend6
    QPushButton *ClearAll = nullptr;
    QPushButton *SaveTheme = nullptr;
    QPushButton *LoadTheme = nullptr;
    QPushButton *CloseEditor = nullptr;

protected:
    // The frame's close control does what Close Editor does: the host's texts stay.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void sayField(QPushButton *button, int field);
    void ClearAll_Click();
    void SaveTheme_Click();
    QPlainTextEdit *rollField(int field) const;

    QWidget &hostWindow_;
    MessageBoxes &messageBoxes_;
    FileDialogs &fileDialogs_;
    MenuThemeQuery menu_;
    bool placed_ = false;
};
