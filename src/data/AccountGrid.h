#pragma once
// The account grid the log-in dialogs share: a heading row, then one row per account, each
// opening with its logged-on mark (lblLoggedOn) and computer name (lblComputerName); each dialog
// adds its own columns after them.
#include "data/PasswordFile.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <span>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QWidget;

namespace ks {

// Adds the grid to OUTER of DIALOG: the headings lblheader(h) from HEADINGS, the first over the
// two mark columns; then, account by account, its two marks and ROW(R, GRID), which makes the
// dialog's own widgets of row R + 1 from column 2 on.
void AddAccountGrid(QWidget* dialog, QBoxLayout* outer, std::initializer_list<const char*> headings, std::span<QLabel*> headers,
                    std::array<QLabel*, kAccountCount>& loggedOn, std::array<QLabel*, kAccountCount>& computerName,
                    const std::function<void(int r, QGridLayout& grid)>& row);

} // namespace ks
