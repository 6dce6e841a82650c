import os, sys
from suite import suite
open(os.path.join(sys.argv[1], 'seed'), 'wb').write(suite(bytes(i % 64 for i in range(777)), 0, 0))
