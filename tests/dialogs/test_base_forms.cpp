// The key preview of the base forms: Enter moves on, wraps in grids, presses buttons.

#include "dialogs/base_forms.h"

#include "tests/support/offscreen_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace dialogs;

namespace {

// Puts two line edits, a memo, a grid and a button into the form's Client area, created in that
// order, which the Enter tests rely on; cliques counts the button's clicks.
template<class Form>
struct Formulario {
    Form form;
    QLineEdit *a = new QLineEdit(form.Client);
    QLineEdit *b = new QLineEdit(form.Client);
    QPlainTextEdit *memo = new QPlainTextEdit(form.Client);
    QTableView *grade = new QTableView(form.Client);
    QPushButton *botao = new QPushButton("Gravar", form.Client);
    // A 2 by 3 model gives the grid a last column to wrap from and a middle column to hide.
    QStandardItemModel modelo{2, 3};
    int cliques = 0;

    Formulario()
    {
        auto *l = new QVBoxLayout(form.Client);
        for (QWidget *w : std::initializer_list<QWidget *>{a, b, memo, grade, botao})
            l->addWidget(w);
        grade->setModel(&modelo);
        QObject::connect(botao, &QPushButton::clicked, [this] { ++cliques; });
        form.show();
        form.activateWindow();
        // Processing events after showing lets the window become active, so focus changes take
        // effect before the first key.
        testsupport::processEvents();
    }

    // Gives w the focus first, since the form acts on Enter for the focused widget.
    void enter(QWidget *w)
    {
        w->setFocus();
        testsupport::pressKey(w, Qt::Key_Return);
    }
};

} // namespace

TEST(TF_Single_Form5, EnterMovesOnWrapsInGridsAndPressesButtons)
{
    testsupport::application();
    Formulario<TF_Single_Form5> f;

    f.enter(f.a);
    EXPECT_EQ(f.form.focusWidget(), f.b);

    f.enter(f.memo); // a memo keeps Enter
    EXPECT_EQ(f.form.focusWidget(), f.memo);
    EXPECT_EQ(f.memo->toPlainText(), "\n");

    // From the last column of row 1, Enter goes to column 0 of the same row.
    f.grade->setCurrentIndex(f.modelo.index(1, 2));
    f.enter(f.grade);
    EXPECT_EQ(f.grade->currentIndex(), f.modelo.index(1, 0)) << "last column wraps to the first";
    f.grade->setColumnHidden(1, true);
    // With column 1 hidden, Enter from column 0 moves straight to column 2.
    f.enter(f.grade);
    EXPECT_EQ(f.grade->currentIndex(), f.modelo.index(1, 2)) << "hidden columns are skipped";

    // Enter on a button clicks it instead of moving on.
    f.enter(f.botao);
    EXPECT_EQ(f.cliques, 1);

    EXPECT_EQ(f.form.B_Sair->toolTip(), "Fechar a tela");
    EXPECT_EQ(f.form.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    f.form.Sair1->trigger();
    EXPECT_FALSE(f.form.isVisible());
}

TEST(TFilter5, EnterMovesOnEvenFromAMemoAndTheButtonsCloseTheDialog)
{
    testsupport::application();
    Formulario<TFilter5> f;
    // Unlike TF_Single_Form5, this form moves on from a memo without inserting a line break.
    f.enter(f.memo);
    EXPECT_EQ(f.form.focusWidget(), f.grade);
    EXPECT_TRUE(f.memo->toPlainText().isEmpty());

    // SpeedButton2 accepts and SpeedButton1 rejects; the form is shown again in between because
    // the first click closed it.
    f.form.SpeedButton2->click();
    EXPECT_EQ(f.form.result(), QDialog::Accepted);
    f.form.show();
    f.form.SpeedButton1->click();
    EXPECT_EQ(f.form.result(), QDialog::Rejected);
}
