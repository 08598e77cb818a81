#pragma once

// A throwaway PostgreSQL cluster for a benchmark's server half, started and
// stopped the way the tests start theirs (scripts/pg-test-cluster.sh: a
// temporary folder, a free local port, the engine's extension installed).
// Where no server can start, unavailable() says why and the benchmark notes
// that its server half was skipped. It reaches the cluster through the client
// the tests use too (bench/pg_cluster_client.h).

#include "bench/pg_cluster_client.h"

#include <string>

namespace bench {

class PgCluster {
public:
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    // Empty when the cluster runs.
    const std::string &unavailable() const { return m_unavailable; }

    // A new, empty database owned by the login `owner` (made or given
    // `password` here), as plant IT leaves it for estacao-db init; returns
    // its target for the engine.
    std::string createDatabase(const std::string &name, const std::string &owner, const std::string &password);

    // Runs SQL on `database` as the cluster's superuser (throws on failure).
    void superuser(const std::string &database, const std::string &sql) const;

private:
    std::string m_unavailable;
    std::string m_folder; // holds the state file
    std::string m_state;
    pgcluster::State m_cluster;
};

} // namespace bench
