import os, struct, sys
from suite import suite
open(os.path.join(sys.argv[1], 'seed'), 'wb').write(suite(struct.pack('<HH', 80, 5) + bytes(range(50))))
open(os.path.join(sys.argv[1], 'seed2'), 'wb').write(suite(struct.pack('<HH', 16, 3) + bytes(6) + b'xx'))
