#pragma once
// Every command of the main window's menus and tool bar in one table: the menu item, the window
// or dialog it opens, who may run it and how it is opened. A row whose form is not in the program
// yet has no factory: its menu item stays disabled and choosing it from code does nothing after
// the refusals.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace ks {

class frmMDI;

enum class Opens {
    Browser, // a modeless window inside the main window; the picture and tool bar make room for it
    Dialog,  // a modal dialog, members set before it is shown, released after it closed
    Command, // work of the main window itself
};

// What a command does after its refusals and before its form opens.
enum Prepare : unsigned {
    prepNone = 0,
    prepProgramFolder = 1, // the program folder becomes the current folder
    prepDataFolder = 2,    // imports: a local data folder becomes the current folder
    prepNoCurrentMeet = 4, // gCurrentMeet = 0
    prepCloseRecords = 8,  // the records browser is unloaded first when it is open
    prepNeedsTeam = 16,    // refused with 2087 while the database has no team
};

struct Opener {
    QString control; // the menu item: "mnuRpt(8)", "mnuAthlete"
    QString form;    // the window or dialog it opens; empty for the window's own work
    Opens opens = Opens::Dialog;
    bool refusesReportOnly = false;
    int singleUserTail = 0; // string id of the text after 3385; 0: runs in either mode
    QVariantMap members;    // dialog members (declared Q_PROPERTY ... MEMBER) set before showing
    unsigned prepare = prepNone;
    // The form; empty while it is not in the program yet.
    std::function<std::unique_ptr<QWidget>(QWidget* owner)> create;
    // A command's work (Opens::Command); empty while what it calls is not in the program yet.
    std::function<void(frmMDI&)> run;
    // Runs after a dialog closed and before it is released (reads its results).
    std::function<void(frmMDI&, QWidget& form)> after;
    // Other rows this one cannot work without (a command that opens their forms).
    QStringList uses;
};

const std::vector<Opener>& MenuOpeners();
const Opener* FindOpener(const QString& control);
// Whether CONTROL's command can run: its form or work is in the program, and so are the rows it uses.
bool OpenerAvailable(const QString& control);

} // namespace ks
