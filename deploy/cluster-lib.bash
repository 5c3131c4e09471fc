# Functions that scripts/cluster (one machine, loopback) and scripts/cluster-test (hosts in network
# namespaces) share to make and run the deployment: PostgreSQL primary and standby, vorn-backend
# instances and the balancer. Sourced, not run. Each function that starts a process runs it through
# vc_in HOST, which is "ip netns exec HOST" when the deployment uses namespaces (VC_NETNS=1) and
# nothing otherwise.
#
# The caller sets: VC_ROOT (the checkout), VC_STATE (a folder for everything the deployment
# writes: data, logs, keys, pids), VC_BIN (folder of vorn-backend and vorn-load).

VC_PGBIN="${VC_PGBIN:-/usr/lib/postgresql/15/bin}"
VC_NETNS="${VC_NETNS:-0}"

vc_in() {  # HOST CMD...: CMD on HOST ("host": the machine itself)
  local host="$1"
  shift
  if [ "$VC_NETNS" = 1 ] && [ "$host" != host ]; then ip netns exec "vc-$host" "$@"; else "$@"; fi
}

# PostgreSQL refuses to run as root: as root its files and processes belong to "postgres".
# VC_PGAS prefixes a command that must run as that account.
VC_PGAS=()
[ "$(id -u)" -ne 0 ] || VC_PGAS=(runuser -u postgres --)
vc_as_pg() { "${VC_PGAS[@]}" "$@"; }

vc_secret() { head -c 18 /dev/urandom | base64 | tr '+/' 'xy'; }

# Keys, passwords and the balancer's certificate, made once per deployment. ADDRESSES: the
# balancer's IPs for the certificate (comma-separated).
vc_make_secrets() {
  local addresses="$1"
  mkdir -p "$VC_STATE"
  chmod 755 "$VC_STATE"
  umask 077
  # One server key for every instance (they must open each other's sealed secrets).
  head -c 32 /dev/urandom >"$VC_STATE/server.key"
  # The stand-in store's signing seed: vorn-load signs its receipts with it, the instances get
  # its public key.
  head -c 32 /dev/urandom >"$VC_STATE/store.seed"
  local vorn_pw replicator_pw
  vorn_pw="$(vc_secret)"
  replicator_pw="$(vc_secret)"
  echo "$vorn_pw" >"$VC_STATE/vorn.password"
  echo "$replicator_pw" >"$VC_STATE/replicator.password"
  # libpq's passfile: any host, any port.
  printf '*:*:vorn:vorn:%s\n*:*:replication:replicator:%s\n' "$vorn_pw" "$replicator_pw" >"$VC_STATE/pgpass"
  [ "$(id -u)" -ne 0 ] || chown postgres "$VC_STATE/pgpass"
  local san
  san="$(echo "$addresses" | sed 's/\([^,]*\)/IP:\1/g')"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj "/CN=vorn-balancer" \
    -addext "subjectAltName=$san" -keyout "$VC_STATE/lb.key" -out "$VC_STATE/lb.crt" 2>/dev/null
  cat "$VC_STATE/lb.crt" "$VC_STATE/lb.key" >"$VC_STATE/lb.pem"
  chmod 644 "$VC_STATE/lb.crt"
  umask 022
}

vc_pg_options() {  # NAME ADDRESS PORT
  echo "-c listen_addresses=$2 -c port=$3 -c cluster_name=$1 -c unix_socket_directories=$VC_STATE/$1"
}

vc_pg_start() {  # NAME ADDRESS PORT
  echo "$3" >"$VC_STATE/$1.port"
  vc_in "$1" "${VC_PGAS[@]}" "$VC_PGBIN/pg_ctl" -D "$VC_STATE/$1/data" -l "$VC_STATE/$1/server.log" \
    -o "$(vc_pg_options "$1" "$2" "$3")" -w -t 60 start >/dev/null
}

# CMD in the background on HOST, its output appended to LOG; $! is CMD's own pid.
vc_spawn() {  # LOG HOST CMD...
  local log="$1" host="$2"
  shift 2
  if [ "$VC_NETNS" = 1 ] && [ "$host" != host ]; then
    ip netns exec "vc-$host" "$@" >>"$log" 2>&1 &
  else
    "$@" >>"$log" 2>&1 &
  fi
}

vc_psql() {  # NAME SQL: as the server's superuser over the node's Unix socket
  vc_in "$1" "${VC_PGAS[@]}" env PGOPTIONS="${PGOPTIONS:-}" "$VC_PGBIN/psql" -X -q -At -h "$VC_STATE/$1" -p "$(cat "$VC_STATE/$1.port")" -d postgres -c "$2"
}

# A fresh primary: its cluster, the two roles and the empty database of the game. Commits of this
# setup do not wait for a standby (there is none yet): synchronous_commit = local for them.
vc_make_primary() {  # NAME ADDRESS PORT
  local name="$1"
  mkdir -p "$VC_STATE/$name"
  [ "$(id -u)" -ne 0 ] || chown postgres "$VC_STATE/$name"
  vc_as_pg "$VC_PGBIN/initdb" -D "$VC_STATE/$name/data" -E UTF8 --locale=C --auth-local=peer \
    --auth-host=scram-sha-256 >"$VC_STATE/$name.initdb.log"
  vc_as_pg cp "$VC_ROOT/deploy/postgresql/pg_hba.conf" "$VC_STATE/$name/data/pg_hba.conf"
  echo "include '$VC_ROOT/deploy/postgresql/node.conf'" | vc_as_pg tee -a "$VC_STATE/$name/data/postgresql.conf" >/dev/null
  vc_pg_start "$name" "$2" "$3"
  local sql
  for sql in "CREATE ROLE vorn LOGIN PASSWORD '$(cat "$VC_STATE/vorn.password")'" \
    "CREATE ROLE replicator LOGIN REPLICATION PASSWORD '$(cat "$VC_STATE/replicator.password")'" \
    "CREATE DATABASE vorn OWNER vorn ENCODING 'UTF8'"; do
    PGOPTIONS="-c synchronous_commit=local" vc_psql "$name" "$sql"
  done
}

# A standby of the node at PRIMARY_ADDRESS:PRIMARY_PORT: a base backup that also makes the
# replication slot named after the standby, then streaming from that slot.
vc_make_standby() {  # NAME ADDRESS PORT PRIMARY_ADDRESS PRIMARY_PORT
  local name="$1"
  rm -rf "$VC_STATE/$name"
  mkdir -p "$VC_STATE/$name"
  [ "$(id -u)" -ne 0 ] || chown postgres "$VC_STATE/$name"
  # A slot left from this node's earlier life as a standby would make the backup fail.
  vc_in "$name" "${VC_PGAS[@]}" env PGPASSFILE="$VC_STATE/pgpass" "$VC_PGBIN/pg_basebackup" -h "$4" -p "$5" \
    -U replicator -D "$VC_STATE/$name/data" -X stream -C -S "$name" --checkpoint=fast -w
  local auto="$VC_STATE/$name/data/postgresql.auto.conf"
  # What the primary had set for itself at a fail-over is not this node's.
  vc_as_pg sed -i '/^synchronous_standby_names/d;/^primary_conninfo/d;/^primary_slot_name/d' "$auto"
  {
    echo "primary_conninfo = 'host=$4 port=$5 user=replicator passfile=$VC_STATE/pgpass application_name=$name connect_timeout=2'"
    echo "primary_slot_name = '$name'"
  } | vc_as_pg tee -a "$auto" >/dev/null
  vc_as_pg touch "$VC_STATE/$name/data/standby.signal"
  vc_pg_start "$name" "$2" "$3"
}

vc_pg_stop() {  # NAME [MODE]
  [ -f "$VC_STATE/$1/data/postmaster.pid" ] || return 0
  vc_in "$1" "${VC_PGAS[@]}" "$VC_PGBIN/pg_ctl" -D "$VC_STATE/$1/data" -m "${2:-fast}" -w -t 30 stop >/dev/null 2>&1 || true
}

# The libpq URI every instance uses: both nodes, whichever accepts writes; short time-outs so a
# dead or cut node is given up within seconds.
vc_db_uri() {  # HOST1:PORT1,HOST2:PORT2
  echo "postgresql://vorn@$1/vorn?target_session_attrs=read-write&connect_timeout=2&keepalives_idle=5&keepalives_interval=2&keepalives_count=2&tcp_user_timeout=5000&passfile=$VC_STATE/pgpass"
}

vc_store_public_key() { "$VC_BIN/vorn-load" --store-seed-file "$VC_STATE/store.seed" --print-store-public-key; }

# One instance in the background; its pid in STATE/NAME.pid, its log in STATE/NAME.log.
# 16 worker threads and 16 database connections (node.conf's max_connections counts on 16 per
# instance); every connection of the balancer comes from one address, so the per-address limit
# is raised above what the balancer opens (48 requests plus its idle pool and checks);
# registrations are limited at the balancer.
vc_instance_start() {  # NAME ADDRESS PORT DB_URI [EXTRA...]
  local name="$1" address="$2" port="$3" uri="$4" host="${VC_INSTANCE_HOST:-$1}"
  shift 4
  mkdir -p "$VC_STATE/$name"
  local key
  key="$(vc_store_public_key)"
  vc_spawn "$VC_STATE/$name.log" "$host" "$VC_BIN/vorn-backend" --listen "$address:$port" --data "$VC_STATE/$name" \
    --db "$uri" --server-key-file "$VC_STATE/server.key" --threads 16 --db-connections 16 \
    --max-connections-per-address 2000 --register-per-minute 0 \
    --store-public-key "$key" "$@"
  echo $! >"$VC_STATE/$name.pid"
}

vc_wait_http() {  # HOST URL SECONDS: until URL answers 200
  local deadline=$((SECONDS + $3))
  while [ $SECONDS -lt $deadline ]; do
    if vc_in "$1" curl -fsS -o /dev/null --max-time 2 --cacert "$VC_STATE/lb.crt" "$2" 2>/dev/null; then return 0; fi
    sleep 0.2
  done
  echo "no answer from $2 within $3 s" >&2
  return 1
}

vc_kill_pidfile() {  # FILE [SIGNAL]: the process and waits for it
  [ -f "$1" ] || return 0
  local pid
  pid="$(cat "$1")"
  if kill -0 "$pid" 2>/dev/null; then
    kill -"${2:-TERM}" "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$1"
}

# The balancer's configuration: the file in deploy/ and a server line per instance.
vc_haproxy_start() {  # HOST BIND INSTANCE_ADDRESS:PORT...
  local host="$1" bind="$2"
  shift 2
  local cfg="$VC_STATE/haproxy.cfg" n=0
  cp "$VC_ROOT/deploy/haproxy/haproxy.cfg" "$cfg"
  for target in "$@"; do
    n=$((n + 1))
    echo "    server vorn$n $target" >>"$cfg"
  done
  VORN_LB_BIND="$bind" VORN_LB_CERT="$VC_STATE/lb.pem" VORN_LB_SOCKET="$VC_STATE/haproxy.sock" \
    VORN_LB_REGISTER_PER_MINUTE="${VORN_LB_REGISTER_PER_MINUTE:-100000}" \
    vc_spawn "$VC_STATE/haproxy.log" "$host" haproxy -f "$cfg"
  echo $! >"$VC_STATE/haproxy.pid"
}

vc_haproxy_command() {  # COMMAND: on the balancer's admin socket
  printf '%s\n' "$1" | socat - "UNIX-CONNECT:$VC_STATE/haproxy.sock"
}
