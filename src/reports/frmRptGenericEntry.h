#pragma once
// "Generic Entry Report": a blank meet entry form for boys or for girls, filled in by hand. Only
// the report header is written; its title names the sex in the words the report options choose.
#include "platform/ui/FormBase.h"

#include <QDialog>
#include <array>

class QPushButton;

namespace ks {

namespace ui {
class OptionArray;
} // namespace ui

// The title of the form for the male (or else the female) sex: the sex word FavSex picks, a space
// and "Entries"; with no options row the word is empty.
QString GenericEntryTitle(bool male);

class frmRptGenericEntry : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmRptGenericEntry(QWidget* parent = nullptr);

    // Shows the form modally over OWNER (the meet browser's Print row).
    static void Show(QWidget* owner);

    ui::OptionArray* SSOSex = nullptr; // 0 both (hidden, chosen at first), 1 male, 2 female
    std::array<QPushButton*, 2> SSCPrint{};

public slots:
    void SSCPrint_Click(int index);

protected:
    void LoadFormStrings() override;

private:
    void GenericEntryReport();
};

} // namespace ks
