#pragma once
// The BSD socket calls behind one small interface.

#include <vector>

class CommonSocket {
public:
    virtual ~CommonSocket() = default;
    // Blocks until connected (true) or failed.
    virtual bool connectSocket(const char* host, int port) = 0;
    // Connects a new descriptor to host:port and returns it, -1 when none
    // answers. Touches nothing of this object, so it may run on any thread.
    virtual int openConnection(const char* host, int port) = 0;
    // Makes fd (from openConnection; -1 for none) the established
    // connection, letting go of the one before; false when fd is -1.
    virtual bool adoptConnection(int fd) = 0;
    // Up to size bytes into buffer; the count read, 0 at end of stream, negative on error.
    virtual int readData(std::vector<char>& buffer, int size) = 0;
    // The count written, or negative on error. Never raises SIGPIPE.
    virtual int sendData(const char* data, int size) = 0;
    // Shuts the connection down in both directions, which also ends a read
    // blocked on it. The descriptor itself is closed later by
    // closeRetiredDescriptors(), once no read can still be using it.
    virtual void closeSocket() = 0;
    // Descriptor of the established connection, -1 when there is none.
    virtual int getPeerSock() = 0;
    // Closes the descriptors closeSocket() or a new connect left behind.
    // Called only by the thread that reads, between reads.
    virtual void closeRetiredDescriptors() = 0;
};
