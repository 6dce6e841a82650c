import os, sys
lines = [' 0 '] * 4 + ['C:\\PICS\\'] + [' %d ' % i for i in range(27)]
open(os.path.join(sys.argv[1], 'seed'), 'w', newline='').write('\r\n'.join(lines) + '\r\n')
