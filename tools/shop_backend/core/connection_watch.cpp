/*
 * Keeps a table of client connections by address and port, filled from two sides: the server's
 * calls set the stage of a request and the time it began, and a watcher thread adds descriptors
 * and removes entries whose connection is gone. After each such update the watcher sweeps the
 * table and shuts down connections that are past a deadline or over their address's share. One
 * mutex guards the table and the stop flag. start() comes first, and stop(), which the destructor
 * also calls, joins the thread.
 */
#include "connection_watch.h"

#include "connection_socket.h"

#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <vector>

namespace shop_backend {

namespace {

using Clock = std::chrono::steady_clock;

// A deadline is noticed at the first sweep after it passes, so a cut comes roughly this much late
// at most, plus the time of listing.
constexpr std::chrono::milliseconds sweepInterval {200};

// Whether the whole head of a request waits on the socket, unread.
bool headWaits(int descriptor)
{
    // Peeking leaves the bytes for httplib to read, and MSG_DONTWAIT keeps the sweep from blocking
    // on a silent client. Only the first 16384 bytes are looked at.
    std::array<char, 16384> waiting {};
    const ssize_t bytes = recv(descriptor, waiting.data(), waiting.size(), MSG_PEEK | MSG_DONTWAIT);
    return bytes > 0 && std::string_view(waiting.data(), static_cast<std::size_t>(bytes)).find("\r\n\r\n")
        != std::string_view::npos;
}

} // namespace

ConnectionWatch::ConnectionWatch(Limits limits)
    : limits_(limits)
{
}

ConnectionWatch::~ConnectionWatch()
{
    stop();
}

void ConnectionWatch::start(int localPort)
{
    // Set before the thread exists, or a restarted watcher could see the old stop and end at once.
    // A previous watcher must have been joined by stop() first: assigning over a running
    // std::thread terminates the process.
    stopped_ = false;
    watcher_ = std::thread([this, localPort] { run(localPort); });
}

void ConnectionWatch::stop()
{
    {
        // Changed under the mutex so that the watcher cannot check the flag, miss the notification
        // and then sleep a whole interval. The lock is released before the join, since the watcher
        // needs it to finish.
        std::scoped_lock lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    if (watcher_.joinable())
        watcher_.join();
}

void ConnectionWatch::headIn(const httplib::Request& request)
{
    mark(request, Stage::Body);
}

void ConnectionWatch::handling(const httplib::Request& request)
{
    mark(request, Stage::Handler);
}

void ConnectionWatch::answered(const httplib::Request& request)
{
    mark(request, Stage::Head);
}

void ConnectionWatch::endIdle(int localPort)
{
    // Held from the listing to the last shutdown: a request whose head comes in meanwhile waits in
    // mark(), so the stage read here stays true.
    std::scoped_lock lock(mutex_);
    for (const ClientConnection& found : connectionsTo(localPort)) {
        const auto known = connections_.find({found.address, found.port});
        // Ended for reading, a busy connection would not get its answer: httplib takes a
        // connection it reads the end of for one the client closed.
        if (known == connections_.end() || known->second.stage == Stage::Head)
            shutdown(found.descriptor, SHUT_RD);
    }
}

void ConnectionWatch::mark(const httplib::Request& request, Stage stage)
{
    std::scoped_lock lock(mutex_);
    // Creates the entry if the watcher has not found this connection yet; its descriptor stays -1
    // until a later round fills it in.
    Connection& connection = connections_[{request.remote_addr, request.remote_port}];
    if (stage == Stage::Head)
        connection.answeredBefore = true;
    connection.stage = stage;
    connection.since = Clock::now();
}

void ConnectionWatch::run(int localPort)
{
    std::unique_lock lock(mutex_);
    while (!stopping_.wait_for(lock, sweepInterval, [this] { return stopped_; })) {
        lock.unlock();
        // Found outside the lock: the workers mark their requests meanwhile.
        const auto listed = Clock::now();
        const std::vector<ClientConnection> open = connectionsTo(localPort);
        lock.lock();
        std::set<Client> seen;
        for (const ClientConnection& found : open) {
            const Client client {found.address, found.port};
            seen.insert(client);
            auto [entry, added] = connections_.try_emplace(client);
            // An entry made by mark() gets only its descriptor here and keeps its time; a
            // connection first seen now starts its head deadline now.
            if (added || entry->second.descriptor < 0) {
                if (added)
                    entry->second.since = Clock::now();
                entry->second.descriptor = found.descriptor;
            }
        }
        // Gone, unless its request was marked after the descriptors were listed.
        std::erase_if(connections_,
            [&](const auto& entry) { return !seen.contains(entry.first) && entry.second.since < listed; });
        sweep();
    }
}

void ConnectionWatch::sweep()
{
    const auto now = Clock::now();
    // The pointers stay valid because nothing is added to or erased from connections_ during a
    // sweep.
    std::map<std::string, std::vector<std::pair<const Client*, Connection*>>> byAddress;
    for (auto& [client, connection] : connections_) {
        if (connection.descriptor < 0 || connection.cut)
            continue;
        // The time runs from the last change of stage, not from the last byte received. The socket
        // is peeked at only once the head deadline has passed.
        const auto waited = now - connection.since;
        if ((connection.stage == Stage::Head && waited > limits_.headDeadline && isSlow(connection))
            || (connection.stage == Stage::Body && waited > limits_.bodyDeadline)) {
            cut(client, connection);
            continue;
        }
        // Connections in their body or handler stage count toward the share too, though only slow
        // heads are cut for it.
        byAddress[client.first].emplace_back(&client, &connection);
    }
    for (auto& [address, held] : byAddress) {
        if (held.size() <= limits_.connectionsPerAddress)
            continue;
        std::vector<std::pair<const Client*, Connection*>> slow;
        std::ranges::copy_if(held, std::back_inserter(slow),
            [this](const auto& entry) { return entry.second->stage == Stage::Head && isSlow(*entry.second); });
        // A connection that has had answers behaves; of the others, the oldest goes first.
        std::ranges::sort(slow, [](const auto& a, const auto& b) {
            return std::pair(a.second->answeredBefore, a.second->since)
                < std::pair(b.second->answeredBefore, b.second->since);
        });
        // With a share of 8, 10 connections held and 1 of them slow, over is 2: the slow one is
        // cut and the address keeps 9.
        std::size_t over = held.size() - limits_.connectionsPerAddress;
        for (auto& [client, connection] : slow) {
            if (over == 0)
                break;
            cut(*client, *connection);
            --over;
        }
    }
}

bool ConnectionWatch::isSlow(const Connection& connection) const
{
    return !headWaits(connection.descriptor);
}

void ConnectionWatch::cut(const Client& client, Connection& connection)
{
    // Set even when nothing is shut down, so that later sweeps skip this entry until it is erased.
    connection.cut = true;
    // httplib's read then fails, and it closes the connection.
    if (isStill({connection.descriptor, client.first, client.second}))
        shutdown(connection.descriptor, SHUT_RDWR);
}

} // namespace shop_backend
