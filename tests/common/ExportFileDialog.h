#pragma once
// Answers the next HTML export file dialog as a person does: picks the folder, types the name,
// sets the selected-rows box when it is shown, and clicks OK (or Close). SEEN, when given, gets
// what the dialog proposed.
#include "common/Drive.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/TestHost.h"
#include "reportkit/frmExportFile.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>
#include <optional>

namespace ks::test {

struct ExportFileAnswer {
    QString folder{};
    QString name{};
    std::optional<bool> selectedOnly{}; // unset: the box as proposed
    bool ok = true;                     // false: Close
};

struct ExportFileSeen {
    QString proposedName;
    bool boxShown = false;
    bool boxChecked = false;
};

inline void queueExportFile(ui::TestHost& host, const ExportFileAnswer& answer, ExportFileSeen* seen = nullptr)
{
    host.queueModal(QStringLiteral("frmExportFile"), [answer, seen](QDialog& d) {
        auto& form = static_cast<frmExportFile&>(d);
        if (seen) {
            seen->proposedName = form.txtFileName->text();
            seen->boxShown = form.chkSelected->isVisible();
            seen->boxChecked = form.chkSelected->isChecked();
        }
        if (!answer.folder.isEmpty()) {
            EXPECT_TRUE(typeInto(form.Dir1->editor(), answer.folder));
        }
        if (!answer.name.isNull()) {
            EXPECT_TRUE(typeInto(form.txtFileName, answer.name));
        }
        if (answer.selectedOnly && form.chkSelected->isChecked() != *answer.selectedOnly) {
            EXPECT_TRUE(click(form.chkSelected));
        }
        EXPECT_TRUE(click(d, answer.ok ? QStringLiteral("OKButton") : QStringLiteral("CancelButton")));
    });
}

} // namespace ks::test
