/*
 * Checks the folder that holds accessory sockets, and the peer on each connected socket, before
 * either is used. Each check returns a sentence giving the reason for a refusal, or nothing when
 * use may go on. The local-socket manager calls prepare once when it is built, and refusePeer
 * after each connect, before the descriptor becomes a session.
 */
#include "accessory/AccessoryFolder.h"

#include "foundation/LogText.h"
#include "foundation/StandardLocations.h"

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace accessory {

std::optional<std::string> AccessoryFolder::prepare(const std::string& path)
{
    // A socket address holds a path of at most this many bytes, and the folder must leave room for
    // the shortest unit's name.
    constexpr size_t longestSocketPath = sizeof(sockaddr_un::sun_path) - 1;
    // Leaves room for the slash, a name of at least one byte and the suffix. With Linux's 108-byte
    // sun_path this is 107 - (1 + 1 + 5) = 100 bytes of folder at most.
    const size_t longestFolder = longestSocketPath - (1 + 1 + SOCKET_SUFFIX.size());
    if (path.size() > longestFolder)
        return "The accessory folder " + foundation::cutShort(path) + " is too long for a socket address (" +
               std::to_string(path.size()) + " bytes, at most " + std::to_string(longestFolder) + "); no unit is linked.";
    if (const auto refusal = foundation::makeOwnDirectory(path))
        return "The accessory folder " + path + " " + *refusal + "; no unit is linked.";
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return "The accessory folder " + path + " cannot be read: " + std::strerror(errno) + "; no unit is linked.";
    // Any group or other write bit would let another user put a socket in the folder that passes
    // for a unit.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "The accessory folder " + path + " can be written by other users; no unit is linked from it.";
    return std::nullopt;
}

std::optional<std::string> AccessoryFolder::refusePeer(int connectedFd, const std::string& socketPath)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    // SO_PEERCRED gives the credentials the peer process had when the connection was made.
    if (::getsockopt(connectedFd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return "The unit at " + socketPath + " cannot tell who it is: " + std::strerror(errno) + "; it is not linked.";
    // Compared with the effective uid, so a unit run by root is refused unless this process also
    // runs as root.
    if (credentials.uid != ::geteuid())
        return "The unit at " + socketPath + " runs as another user (uid " + std::to_string(credentials.uid) +
               "); it is not linked.";
    return std::nullopt;
}

} // namespace accessory
