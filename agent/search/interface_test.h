#pragma once
// The interface test: opens a session on a GPIB address or serial port into
// the recording session, asks the analyzer for its identification and tells
// the user what is wrong.
#include <string>

#include "platform/visa/visa.h"

namespace agent {

// The fields of the identification scanned by the test.
struct InstrumentIdentity {
    std::string serialNumber;  // at most 10 characters
    std::string firmware;      // at most 7
    std::string model;         // at most 10
    std::string manufacturer;  // at most 153
};
InstrumentIdentity& RVTX();

// Opens the test's session; the argument types of RVTX_init. idQuery and
// reset are not used. A negative VISA status on failure, else the status of
// the last attribute setting.
visa::ViStatus PreparePort(visa::ViInt16 interfaceType, visa::ViInt16 gpibAddress, visa::ViInt16 portNumber,
                           visa::ViInt32 baudRate, visa::ViBoolean idQuery, visa::ViBoolean reset, visa::ViSession* vi,
                           visa::ViInt16 handshake);

// Runs the test with its popups; 0 when the analyzer is ready, else -1. It is
// refused while a recording on the PC or its restart runs, since it uses the
// recording's session.
int InterfaceTest(int interfaceType, int gpibAddress, int portNumber, int baudRate);

}  // namespace agent
