#include "labels/etiqueta.h"

#include <QDebug>

#include <mutex>

namespace labels {

namespace {
std::mutex g_mensagensMutex;
std::shared_ptr<TMensagensEtiqueta> g_mensagens;
} // namespace

void InstalaMensagensEtiqueta(std::shared_ptr<TMensagensEtiqueta> servico)
{
    std::lock_guard lock(g_mensagensMutex);
    g_mensagens = std::move(servico);
}

std::shared_ptr<TMensagensEtiqueta> MensagensEtiqueta()
{
    std::lock_guard lock(g_mensagensMutex);
    return g_mensagens;
}

QString TextoParaJanela(const QString &texto)
{
    QString r = texto;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

void TListaLoteAbate::Add(const QString &texto, std::unique_ptr<TLoteAbate> objeto)
{
    m_entradas.push_back(Entrada{texto, std::move(objeto)});
}

void TListaLoteAbate::Delete(int i)
{
    m_entradas.erase(m_entradas.begin() + i);
}

void TListaLoteAbate::Clear()
{
    m_entradas.clear();
}

} // namespace labels
