#pragma once
// What the update download and the online upload show alike: two bold centred status lines (the
// stage above, the progress or error in dark red below) and a centred row of the retry and close
// commands, both hidden until a failure shows them.
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ks {

void AddStatusLines(QWidget* form, QVBoxLayout* outer, int minimumWidth, QLabel*& lblElapsed, QLabel*& lblStatus);
void AddRetryRow(QWidget* form, QVBoxLayout* outer, const QString& retryText, QPushButton*& cmdReTry, QPushButton*& cmdClose);

} // namespace ks
