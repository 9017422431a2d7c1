/*
 * Checks that a typed key reaches a handler as a character code in an int&, which the handler may
 * change or set to 0 to drop the character. The first tests attach a handler with OnKeyPress, type
 * through QTest, and compare both the text that results and the codes the handler saw; one test
 * checks the rebuilt key event by itself. The grid tests share a fixture that logs KeyDown and
 * KeyPress in the order they fire, so a key stopped at KeyDown can be told from one that went on
 * to KeyPress.
 */
#include "GridFixture.h"
#include "platform/ui/DateCombo.h"
#include "platform/ui/KeyPress.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace ks;
using namespace ks::ui;
using ks::test::Col;
using ks::test::FieldModel;

namespace {

// Keys as a test types them: a text typed character by character, or one special key.
struct Keys {
    QString text;
    // Key_unknown marks an entry that types its text; once a key is set, typeInto ignores the
    // text.
    Qt::Key key = Qt::Key_unknown;
    void typeInto(QWidget* w) const
    {
        if (key != Qt::Key_unknown)
            QTest::keyClick(w, key);
        else
            QTest::keyClicks(w, text);
    }
};

} // namespace

TEST(KeyPressTest, TextBoxHandlersChangeOrCancelTheTypedCharacter)
{
    const std::function<void(int&)> upper = [](int& a) { a = QChar(a).toUpper().unicode(); };
    // Codes below 32 pass untouched, so Backspace (8) still edits the box; 'x' (120) is no digit
    // and becomes 0.
    const std::function<void(int&)> digitsOnly = [](int& a) {
        if (a >= 32 && !QChar(a).isDigit())
            a = 0;
    };
    const std::function<void(int&)> swallowAll = [](int& a) { a = 0; };
    const std::function<void(int&)> keep = [](int&) {};
    struct Case {
        const char* what;
        std::function<void(int&)> handler;
        QString start;
        Keys keys;
        QString text;     // the box's text afterwards
        // An empty list says the handler must not be called at all, as for Left and Delete.
        QList<int> codes; // the codes KeyPress saw
    };
    const Case cases[] = {
        {"upper-cases as typed", upper, "", {"12a"}, "12A", {'1', '2', 'a'}},
        {"refuses letters", digitsOnly, "", {"4x2"}, "42", {'4', 'x', '2'}},
        {"Backspace reaches the box", digitsOnly, "42", {{}, Qt::Key_Backspace}, "4", {8}},
        {"a cancelled Backspace does not", swallowAll, "42", {{}, Qt::Key_Backspace}, "42", {8}},
        {"Enter is 13", keep, "7", {{}, Qt::Key_Return}, "7", {13}},
        {"Esc is 27", keep, "7", {{}, Qt::Key_Escape}, "7", {27}},
        {"arrows type nothing", keep, "7", {{}, Qt::Key_Left}, "7", {}},
        {"Delete types nothing", keep, "7", {{}, Qt::Key_Delete}, "7", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        box.setText(c.start);
        QList<int> seen;
        OnKeyPress(&box, [&](int& a) {
            // Recorded before the handler changes it: typing 'a' through upper leaves 'a' here and
            // 'A' in the box.
            seen << a;
            c.handler(a);
        });
        c.keys.typeInto(&box);
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(seen, c.codes);
    }
}

TEST(KeyPressTest, ACompoundControlReportsTheKeysOfItsTextPart)
{
    DateCombo since(nullptr, QStringLiteral("SSDateSince"));
    QList<int> seen;
    // The handler is attached to the whole control, while the keys below go to its inner editor.
    OnKeyPress(&since, [&](int& a) {
        seen << a;
        if (QChar(a).isLetter())
            a = 0;
    });
    QTest::keyClicks(since.editor(), QStringLiteral("3x/4"));
    EXPECT_EQ(since.text(), "3/4");
    EXPECT_EQ(seen, (QList<int>{'3', 'x', '/', '4'}));
}

TEST(KeyPressTest, ReplacedCharactersKeepTheKeyCodeInStep)
{
    struct Case {
        int ascii;
        int key;
    };
    // Qt names a letter's key by its capital, so 'z' gives Key_Z and 0xE9 gives 0xC9. Return, Tab
    // and Backspace have Qt key codes unlike their character codes and need a mapping.
    const Case cases[] = {{'A', Qt::Key_A}, {'z', Qt::Key_Z},       {'7', Qt::Key_7}, {13, Qt::Key_Return},
                          {9, Qt::Key_Tab}, {8, Qt::Key_Backspace}, {0xE9, 0xC9}};
    // Shift+Q shows what comes from where: key and text must follow the new character, the
    // modifiers must stay those of the typed event.
    const QKeyEvent typed(QEvent::KeyPress, Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q"));
    for (const Case& c : cases) {
        const QKeyEvent r = ReplacementKey(typed, QString(QChar(c.ascii)));
        EXPECT_EQ(r.key(), c.key) << c.ascii;
        EXPECT_EQ(r.text(), QString(QChar(c.ascii)));
        EXPECT_EQ(r.modifiers(), Qt::ShiftModifier);
    }
}

class GridKeyPressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model =
            std::make_unique<FieldModel>(QStringList{"Code", "Inact"}, QList<QVariantList>{{"abc", 0}, {"def", -1}, {"ghi", 0}});
        grid = std::make_unique<DataGrid>(nullptr, QStringLiteral("TDBGFields"));
        grid->addColumn(Col("Code", "Code"));
        GridColumn inact = Col("Inact", "Inact", 600);
        inact.valueItems = CheckBoxItems();
        grid->addColumn(inact);
        grid->setModel(model.get());
        grid->resize(400, 200);
        grid->show();
        // The key is logged before F9 is zeroed, so a swallowed key still leaves its "down" line.
        QObject::connect(grid.get(), &DataGrid::KeyDown, grid.get(), [this](int& key, Qt::KeyboardModifiers) {
            log << QStringLiteral("down %1").arg(key);
            if (key == Qt::Key_F9)
                key = 0;
        });
        QObject::connect(grid.get(), &DataGrid::KeyPress, grid.get(), [this](int& a) {
            // Also logged before the change: typing x logs 120, and the grid goes on with 120 - 32
            // = 88, 'X'.
            log << QStringLiteral("press %1").arg(a);
            if (a == ' ' && cancelSpace)
                a = 0;
            else if (a >= 'a' && a <= 'z')
                a -= 32;
        });
    }
    // Declared before the grid, which is given a bare pointer to it, so the model is destroyed
    // after the grid.
    std::unique_ptr<FieldModel> model;
    std::unique_ptr<DataGrid> grid;
    QStringList log;
    bool cancelSpace = false;
};

TEST_F(GridKeyPressTest, FollowsKeyDownWithTheCharacterCodes)
{
    grid->setRow(0);
    grid->setCol(1);
    QTest::keyClick(grid->view(0), Qt::Key_Tab);
    QTest::keyClick(grid->view(0), Qt::Key_Down);
    QTest::keyClick(grid->view(0), Qt::Key_F9); // swallowed by KeyDown: no character follows
    // Tab has a character code (9) and logs twice; Down has none and logs its KeyDown alone.
    EXPECT_EQ(log, (QStringList{QStringLiteral("down %1").arg(Qt::Key_Tab), "press 9",
                                QStringLiteral("down %1").arg(Qt::Key_Down), QStringLiteral("down %1").arg(Qt::Key_F9)}));
}

TEST_F(GridKeyPressTest, SpaceInACheckColumnTogglesUnlessKeyPressCancelsIt)
{
    grid->setRow(0);
    grid->setCol(1);
    QTest::keyClick(grid->view(0), Qt::Key_Space);
    EXPECT_TRUE(model->at(0, 1).toBool());
    EXPECT_TRUE(log.contains("press 32"));
    // The cell is ticked by now, so a second toggle that got through would read false below.
    cancelSpace = true;
    QTest::keyClick(grid->view(0), Qt::Key_Space);
    EXPECT_TRUE(model->at(0, 1).toBool());
}

TEST_F(GridKeyPressTest, ChangedCharactersReachTheCellEditorOnce)
{
    grid->setRow(2);
    grid->setCol(0);
    QTest::keyClick(grid->view(0), Qt::Key_X); // opens the editor with the changed character
    auto* edit = grid->view(0)->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // These keys go straight to the editor, not to the view, and must still pass the grid's
    // KeyPress: 'y' is raised to 'Y', '1' stays.
    QTest::keyClicks(edit, QStringLiteral("y1"));
    EXPECT_EQ(edit->text(), "XY1");
    // Three codes for three keys: the x that opened the editor is not reported again when the
    // editor receives it.
    EXPECT_EQ(log.filter(QStringLiteral("press")), (QStringList{"press 120", "press 121", "press 49"}));
}
