/*
 * Answers modal windows from a script file. Each "message <button>" line queues a button and each
 * "exec <number>" line queues a dialog result; blank lines and lines starting with # are skipped,
 * and any other line throws with file and line number. Each message or exec call takes the front
 * of its own queue and falls back to a default once the queue is empty. If a log path is given,
 * each call appends one tab-separated record to it. instalaRoteiroDoAmbiente installs this only
 * when ESTACAO_MODAL_SCRIPT is set.
 */
#include "tests/support/modal_roteiro.h"

#include <QDialog>
#include <QFile>
#include <QTextStream>
#include <QtGlobal>

#include <stdexcept>

namespace testsupport {

namespace {

struct NomeBotao {
    const char *nome;
    dialogs::Button botao;
};

const NomeBotao kBotoes[] = {
    {"Ok", dialogs::Button::Ok},         {"Cancel", dialogs::Button::Cancel}, {"Yes", dialogs::Button::Yes},
    {"No", dialogs::Button::No},         {"Abort", dialogs::Button::Abort},   {"Retry", dialogs::Button::Retry},
    {"Ignore", dialogs::Button::Ignore},
};

QString nomeDoTipo(dialogs::MessageKind kind)
{
    switch (kind) {
    case dialogs::MessageKind::MessageBox:
        return QStringLiteral("MessageBox");
    case dialogs::MessageKind::MensagemPadrao:
        return QStringLiteral("MensagemPadrao");
    case dialogs::MessageKind::StationMessage:
        return QStringLiteral("StationMessage");
    case dialogs::MessageKind::ErrorDialog:
        return QStringLiteral("ErrorDialog");
    case dialogs::MessageKind::Other:
        break;
    }
    return QStringLiteral("Other");
}

QString nomeDoIcone(dialogs::Icon icon)
{
    switch (icon) {
    case dialogs::Icon::Information:
        return QStringLiteral("Information");
    case dialogs::Icon::Warning:
        return QStringLiteral("Warning");
    case dialogs::Icon::Error:
        return QStringLiteral("Error");
    case dialogs::Icon::Question:
        return QStringLiteral("Question");
    case dialogs::Icon::None:
        break;
    }
    return QStringLiteral("None");
}

// Backslashes are escaped first so those added for newlines and tabs are not doubled, keeping each
// record on one line with tabs only between fields; "a\nb" becomes a, backslash, n, b.
QString umaLinha(QString texto)
{
    return texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"));
}

} // namespace

ModalRoteirizado::ModalRoteirizado(const QString &roteiro, const QString &registro) : m_registro(registro)
{
    QFile arquivo(roteiro);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return; // no file: every window gets its default answer
    QTextStream in(&arquivo);
    int numero = 0;
    while (!in.atEnd()) {
        ++numero;
        const QString linha = in.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        // A line needs exactly two words. Button names match regardless of case, so "yes" works.
        // For exec, toInt's ok flag rejects a non-number.
        const QStringList partes = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = partes.size() == 2;
        if (ok && partes[0] == QLatin1String("message")) {
            ok = false;
            for (const NomeBotao &b : kBotoes) {
                if (partes[1].compare(QLatin1String(b.nome), Qt::CaseInsensitive) == 0) {
                    m_respostasMensagem.push_back(b.botao);
                    ok = true;
                }
            }
        } else if (ok && partes[0] == QLatin1String("exec")) {
            m_respostasDialogo.push_back(partes[1].toInt(&ok));
        } else {
            ok = false;
        }
        if (!ok)
            throw std::runtime_error(
                QStringLiteral("%1:%2: not a modal script line: %3").arg(roteiro).arg(numero).arg(linha).toStdString());
    }
}

void ModalRoteirizado::registra(const QStringList &campos)
{
    if (m_registro.isEmpty())
        return;
    QFile arquivo(m_registro);
    // Each record reopens the file in append mode, so records pile up across calls and instances;
    // if the file cannot be opened, the record is dropped silently.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QStringList linha;
    for (const QString &c : campos)
        linha << umaLinha(c);
    arquivo.write((linha.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
}

dialogs::Button ModalRoteirizado::message(QWidget *, const dialogs::Message &m)
{
    registra({QStringLiteral("message"), nomeDoTipo(m.kind), nomeDoIcone(m.icon), m.text});
    if (!m_respostasMensagem.empty()) {
        const dialogs::Button resposta = m_respostasMensagem.front();
        m_respostasMensagem.pop_front();
        return resposta;
    }
    // Without a scripted answer the order is: the message's default button; then Ok if offered, or
    // if no buttons are given; then the first offered button in kBotoes order; and Ok as the last
    // resort.
    if (m.defaultButton != dialogs::Button::None)
        return m.defaultButton;
    const dialogs::Buttons botoes = m.buttons ? m.buttons : dialogs::Buttons(dialogs::Button::Ok);
    if (botoes.testFlag(dialogs::Button::Ok))
        return dialogs::Button::Ok;
    for (const NomeBotao &b : kBotoes) {
        if (botoes.testFlag(b.botao))
            return b.botao;
    }
    return dialogs::Button::Ok;
}

int ModalRoteirizado::exec(QDialog *dialog)
{
    // An empty queue rejects the dialog. setResult keeps the dialog's own result equal to the
    // returned value, and the record is logged after it is set.
    int resposta = QDialog::Rejected;
    if (!m_respostasDialogo.empty()) {
        resposta = m_respostasDialogo.front();
        m_respostasDialogo.pop_front();
    }
    if (dialog)
        dialog->setResult(resposta);
    registra({QStringLiteral("exec"), dialog ? dialog->objectName() : QString(),
              dialog ? dialog->windowTitle() : QString(), QString::number(resposta)});
    return resposta;
}

} // namespace testsupport

extern "C" void instalaRoteiroDoAmbiente()
{
    // With no script variable nothing is installed; an unset ESTACAO_MODAL_LOG gives an empty log
    // path, which turns logging off.
    const QString roteiro = qEnvironmentVariable("ESTACAO_MODAL_SCRIPT");
    if (roteiro.isEmpty())
        return;
    dialogs::ModalService::install(
        std::make_unique<testsupport::ModalRoteirizado>(roteiro, qEnvironmentVariable("ESTACAO_MODAL_LOG")));
}
