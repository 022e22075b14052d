#include "PostgresConnection.h"

#include <pqxx/pqxx>

namespace lexiloop::cloud {

namespace {

// `?` placeholders become $1, $2, …; the statements hold no `?` inside literals.
std::string Numbered(const std::string& sql) {
    // For example, "uid = ? AND version = ?" becomes "uid = $1 AND version = $2", matching the
    // order of the bound parameters.
    std::string out;
    int n = 0;
    for (char c : sql) {
        if (c == '?') {
            out += '$' + std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url) : url_(url) { Reopen(); }

    bool Lost() const override { return !connection_; }
    void Reopen() override {
        work_.reset();
        connection_.reset();
        try {
            connection_ = std::make_unique<pqxx::connection>(url_);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("cannot connect to PostgreSQL: ") + FirstLine(e.what()));
        }
    }

    std::vector<Row> Exec(const std::string& sql, const std::vector<Param>& params) override {
        std::vector<std::string> text;
        text.reserve(params.size());
        for (const Param& p : params) {
            text.push_back(std::holds_alternative<std::string>(p) ? std::get<std::string>(p)
                                                                  : std::to_string(std::get<std::int64_t>(p)));
        }
        if (!connection_) throw LostSqlConnection("PostgreSQL connection lost");
        try {
            pqxx::result result;
            if (work_) {
                result = work_->exec_params(Numbered(sql), pqxx::prepare::make_dynamic_params(text));
            } else {
                pqxx::nontransaction once(*connection_);
                result = once.exec_params(Numbered(sql), pqxx::prepare::make_dynamic_params(text));
            }
            std::vector<Row> rows;
            rows.reserve(result.size());
            for (const auto& r : result) {
                Row row;
                for (const auto& field : r) row.emplace_back(field.is_null() ? std::string() : field.c_str());
                rows.push_back(std::move(row));
            }
            return rows;
        } catch (const pqxx::transaction_rollback& e) {
            throw RetryableSqlError(FirstLine(e.what()));
        } catch (const pqxx::unique_violation& e) {
            // Two servers inserting the same new row at once: the loser runs again and sees it.
            throw RetryableSqlError(FirstLine(e.what()));
        } catch (const pqxx::broken_connection& e) {
            Drop();
            throw LostSqlConnection(std::string("PostgreSQL connection lost: ") + FirstLine(e.what()));
        } catch (const pqxx::sql_error& e) {
            // A server shutting down ends its sessions with an error of class 57 (admin
            // shutdown, crash shutdown, cannot connect now): the connection is gone too.
            if (e.sqlstate().rfind("57", 0) == 0 || !connection_->is_open()) {
                Drop();
                throw LostSqlConnection(std::string("PostgreSQL connection lost: ") + FirstLine(e.what()));
            }
            throw std::runtime_error(std::string("PostgreSQL: ") + FirstLine(e.what()));
        }
    }

    void Begin() override {
        if (!connection_) throw LostSqlConnection("PostgreSQL connection lost");
        try {
            work_ = std::make_unique<pqxx::work>(*connection_);
        } catch (const pqxx::broken_connection& e) {
            Drop();
            throw LostSqlConnection(std::string("PostgreSQL connection lost: ") + FirstLine(e.what()));
        }
    }
    void Commit() override {
        try {
            if (work_) work_->commit();
        } catch (const pqxx::transaction_rollback& e) {
            work_.reset();
            throw RetryableSqlError(FirstLine(e.what()));
        } catch (const pqxx::in_doubt_error& e) {
            // Lost while committing: whether the work landed is unknown, so it is not run again.
            Drop();
            throw std::runtime_error(std::string("PostgreSQL connection lost while committing: ") + FirstLine(e.what()));
        } catch (const pqxx::broken_connection& e) {
            Drop();
            throw std::runtime_error(std::string("PostgreSQL connection lost while committing: ") + FirstLine(e.what()));
        }
        work_.reset();
    }
    void Rollback() override {
        if (work_) {
            try {
                work_->abort();
            } catch (const std::exception&) {
            }
        }
        work_.reset();
    }
    bool IsPostgres() const override { return true; }

private:
    static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
    void Drop() {
        // The transaction object goes first: it refers to the connection.
        if (work_) {
            try {
                work_->abort();
            } catch (const std::exception&) {
            }
        }
        work_.reset();
        connection_.reset();
    }

    std::string url_;
    std::unique_ptr<pqxx::connection> connection_;
    std::unique_ptr<pqxx::work> work_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url) {
    return std::make_unique<PostgresConnection>(url);
}

}  // namespace lexiloop::cloud
