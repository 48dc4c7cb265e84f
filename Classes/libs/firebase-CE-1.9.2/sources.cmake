# Sources of Classes/libs/firebase-CE-1.9.2: the wire codec (pure, in rules).
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/styx/ByteSwap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/styx/FrameReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/styx/PacketInputStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/styx/PacketManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/styx/PacketOutputStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/protocol/Packets.cpp)
