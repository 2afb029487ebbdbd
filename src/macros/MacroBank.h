#pragma once

#include "window/Twips.h"

#include <QObject>
#include <QString>

struct BrimlowControls;
class QWidget;
struct SubsystemContext;

// The ten macros: their buttons in the Macros frame, which say a macro into the room line by
// line, and the macro editor under the main area, shown by making the window taller. The text
// and label boxes are the bank's only store. The macro file is MacroFiles' job.
class MacroBank : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMacros = 10;
    // Outer window sizes in twips: the editor lies below the lower edge at the start-up
    // height and is in view at the editor's.
    static constexpr int kEditorHeight = Twips::kMacroEditorHeight;
    static constexpr int kClosedHeight = Twips::kStartHeight;
    static constexpr int kLeftColumnWidth = Twips::kLeftColumnWidth;

    inline static const QString kEditorCaption = QStringLiteral("Macro #");
    inline static const QString kLabelCaption = QStringLiteral("Macro Label #");

    MacroBank(const SubsystemContext &context, QObject *parent);

    // Says macro index + 1 (left click on its button).
    void cmdCommunicate_Click(int index);
    void mnuEdit_Click();
    void Command26_Click(); // "Clear"
    void Command29_Click(); // "Close"

private:
    BrimlowControls &ui_;
    QWidget &window_;
};
