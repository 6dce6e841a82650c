import os, struct, sys
c = sys.argv[1]
open(os.path.join(c, 'seed'), 'wb').write(b'GIF87a' + struct.pack('<HHB', 320, 200, 0xF7) + bytes(4))
open(os.path.join(c, 'seed2'), 'wb').write(b'xyGIF89a' + struct.pack('<HHB', 3000, 2000, 0x80))
