// The host program's application: an exception that escapes an event handler
// never reaches Qt's event loop; it goes to the function the module left on
// the application, or to one line on standard error without a module.

#include "apps/estacao/aplicacao.h"
#include "host/etiquetas.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QVariant>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_recebidos;

void recebe(QObject *, std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        g_recebidos.push_back(e.what());
    }
}

class Lanca : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("falhou no handler");
        return QObject::event(e);
    }
};

TEST(AplicacaoEstacao, WhatEscapesAHandlerGoesToTheModule)
{
    int argc = 1;
    char nome[] = "estacao-test";
    char *argv[] = {nome, nullptr};
    estacao::AplicacaoEstacao app(argc, argv);
    Lanca o;

    app.setProperty(kTrataExcecaoModulo, QVariant::fromValue(reinterpret_cast<quintptr>(&recebe)));
    QEvent e(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&o, &e));
    ASSERT_EQ(g_recebidos.size(), 1u);
    EXPECT_EQ(g_recebidos[0], "falhou no handler");

    // Without a module it is reported and the program goes on.
    app.setProperty(kTrataExcecaoModulo, QVariant());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(QCoreApplication::sendEvent(&o, &e));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "estacao: falhou no handler\n");
    EXPECT_EQ(g_recebidos.size(), 1u);
}

} // namespace
