<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation. All rights reserved.</translation>
    </message>
    <message id="service-streaming">
        <source>Ustream</source>
        <translation>Ustream</translation>
    </message>
    <message id="service-twitter">
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message id="service-facebook">
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message id="account-streaming">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="account-twitter">
        <source>%2 @%1 (%3)</source>
        <translation>%2 @%1 (%3)</translation>
    </message>
    <message id="account-facebook">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="dont-show-again">
        <source>Don't show this again</source>
        <translation>다시 표시 안 함</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>%1에 오신 것을 환영합니다. 
이 애플리케이션을 통해 라이브 스트리밍에 필요한 설정이 카메라로 전송됩니다.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>라이브 스트리밍을 지원하는 카메라를 연결하고 전원을 켠 다음 [다음]을 클릭하십시오. 
참고: 현재 라이브 스트리밍을 지원하는 카메라가 연결되어 있지 않습니다.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>라이브 스트리밍을 지원하는 카메라를 연결하고 전원을 켠 다음 [다음]을 클릭하십시오. 
참고: 현재 라이브 스트리밍을 지원하는 카메라가 두 대 이상 연결되어 있습니다.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>선택(&amp;C)...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>제거</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>스트리밍 서비스</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>소셜 미디어</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>카메라:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>네트워크 SSID:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>보안 방식:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>비밀번호:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>영상 수신처:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>채널:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>동영상 크기:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>녹화:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>제목:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>설명:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>메시지 게시 대상:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>메시지:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>설정 완료</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>설정 필요</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1(확인 안 됨)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>설정 미완료</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>켜짐</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>꺼짐</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>저장 안 함</translation>
    </message>
    <message id="video-size-176">
        <source>320 x 176</source>
        <translation>320 x 176</translation>
    </message>
    <message id="video-size-360">
        <source>640 x 360</source>
        <translation>640 x 360</translation>
    </message>
    <message id="video-size-480">
        <source>864 x 480</source>
        <translation>864 x 480</translation>
    </message>
    <message id="video-size-720">
        <source>1280 x 720</source>
        <translation>1280 x 720</translation>
    </message>
    <message id="wifi-subtitle">
        <source>Set up the Wi-Fi network used for streaming.</source>
        <translation>스트리밍에 사용할 Wi-Fi 네트워크를 설정합니다.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message id="security-wep">
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message id="security-wpa">
        <source>WPA</source>
        <translation>WPA</translation>
    </message>
    <message id="show-password">
        <source>Show password</source>
        <translation>비밀번호 표시</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>스트리밍 서비스의 계정 정보와 원하는 설정을 입력하십시오.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>%1 서버에 동영상 자동 저장</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>생성된 채널 없음</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>라이브 스트리밍을 시작하면 카메라에 연결된 각 SNS 계정에 사용자 지정 메시지가 자동으로 게시됩니다.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>인증은 사용자 본인이나 소셜 미디어 웹사이트에 의해 언제든지 취소될 수 있습니다. 이로 인해 소셜 미디어 사이트에 게시하지 못한 경우 여기에서 다시 연결하십시오.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>메시지 끝에 채널 링크가 첨부됩니다.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>SSID 선택</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>카메라가 연결할 SSID를 선택하십시오.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>네트워크 검색 중…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>네트워크를 찾을 수 없습니다.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>검색할 수 없습니다: 시스템 메시지 버스(D-Bus)에 연결할 수 없습니다.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>검색할 수 없습니다: NetworkManager가 실행되고 있지 않습니다.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>검색할 수 없습니다: Windows WLAN 서비스가 실행되고 있지 않습니다.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>검색할 수 없습니다: 이 컴퓨터에 Wi-Fi 장치가 없습니다.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>검색할 수 없습니다: NetworkManager가 네트워크 목록을 제공하지 않았습니다.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>저장된 비밀번호 사용</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, 이 컴퓨터에 저장됨</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, 이 컴퓨터에 저장됨, 범위 밖</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>이 컴퓨터에 저장됨</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>이 컴퓨터에 저장됨; 범위 밖</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>이 컴퓨터에 저장된 비밀번호를 요청하는 중…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 이 시스템은 저장된 네트워크를 제공하지 않습니다.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 시스템 메시지 버스(D-Bus)에 연결할 수 없습니다.</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>저장된 비밀번호를 사용하지 않음: NetworkManager가 실행되고 있지 않습니다.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 이 컴퓨터에 더 이상 네트워크가 저장되어 있지 않습니다.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 시스템이 읽기를 허용하지 않았습니다.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 시스템이 아닌 키링에 보관되어 있습니다.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 네트워크가 매번 비밀번호를 묻습니다.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 네트워크에 저장된 비밀번호가 없습니다.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 네트워크가 802.1X(엔터프라이즈) 로그인을 사용합니다.</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 네트워크가 WPA3만 사용하며 카메라는 이를 지원하지 않습니다.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 카메라가 네트워크의 보안 방식을 지원하지 않습니다.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>저장된 비밀번호를 사용하지 않음: WEP 키는 5자 또는 13자, 혹은 16진수 10자리 또는 26자리여야 합니다.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>저장된 비밀번호를 사용하지 않음: 카메라 설정에 들어가지 않습니다.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>저장된 비밀번호를 사용하지 않음: NetworkManager가 제공하지 않았습니다.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>영상 전송에 필요한 설정이 부족합니다. 
필요한 설정은 나중에 완료하십시오.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>동영상 저장에 필요한 설정이 부족합니다. 
필요한 설정은 나중에 완료하십시오.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>업데이트된 설정을 지금 카메라로 전송하시겠습니까?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>설정을 종료하시겠습니까?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>이 계정을 제거하시겠습니까?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>카메라 연결이 끊어졌습니다</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>다른 카메라로 교체되었습니다</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>전송되지 않은 변경 사항은 카메라에 적용되지 않았습니다.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>마지막 라이브 스트리밍 시도 중에 오류가 발생했습니다.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>오류 %1에 대해서는 사용 설명서를 참조하십시오.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>%1 정보</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>라이선스 정보</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>다음(&amp;N)</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>라이브 스트리밍을 지원하는 카메라가 컴퓨터에 연결되어 있는 것을 확인했습니다. 
[다음]을 클릭하십시오.</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>카메라로 전송(&amp;T)</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>카메라로 전송 안 함(&amp;D)</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>SSID와 비밀번호 조합이 올바르지 않으면 카메라를 
Wi-Fi에 연결할 수 없습니다. 
카메라에서 연결을 꼭 확인하십시오.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>너무 깁니다: 들어갈 수 있는 부분만 남겼습니다.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>전송이 완료되었습니다.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>전송에 실패했습니다.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>전송을 다시 수행하십시오.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(선택 사항)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>카메라(%1)를 찾았지만 사용할 권한이 없습니다. 
%2와(과) 함께 제공되는 udev 규칙을 설치한 다음 카메라를 분리했다가 다시 연결하고 [다음]을 클릭하십시오.</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>%1에 연결할 수 없거나 예상대로 응답하지 않았습니다. 로그인은 유지됩니다. 나중에 다시 시도하십시오.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>%1 로그인에 실패했습니다. 서비스가 카메라에 저장할 수 있는 길이보다 긴 인증 정보를 반환했습니다.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>%1 로그인에 실패했습니다. 서비스에 연결할 수 없거나 예상대로 응답하지 않았습니다. 나중에 다시 시도하십시오.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>내장 브라우저를 시작할 수 없어 로그인 페이지를 표시할 수 없습니다.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>로그인하려면 브라우저 구성 요소가 필요하지만 이 버전의 프로그램에는 포함되어 있지 않습니다. 카메라에 이미 있는 계정은 그대로 유지됩니다.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>카메라 설정을 읽을 수 없습니다(%1). 
카메라가 켜져 있고 연결되어 있는지 확인한 다음 [다음]을 클릭하여 다시 시도하십시오.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>일반 오류</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>카메라 사용 중</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>잘못된 매개 변수</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>파일의 끝</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>파일을 찾을 수 없음</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>경로를 찾을 수 없음</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>액세스 거부됨</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>디스크 가득 참</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>이미 있음</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>열린 파일이 너무 많음</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>열기 실패</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>지원되지 않거나 찾을 수 없음</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>비어 있지 않음</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>잘못된 파일</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>장치가 준비되지 않음</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>시간 초과</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>메모리 부족 또는 장치 목록 없음</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>일련 번호 없음</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>알 수 없는 결과 코드</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>다른 프로그램에서 카메라를 사용하고 있음</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1이(가) 카메라에 비해 너무 깁니다. 줄인 다음 다시 전송하십시오.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>카메라가 %1을(를) 보낸 그대로 저장하지 않았습니다. 다시 전송하십시오.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>내장 브라우저는 관리자(root) 권한으로 실행되지 않으므로 로그인 페이지를 표시할 수 없습니다. 로그인하려면 일반 사용자로 프로그램을 시작하십시오.</translation>
    </message>
</context>
</TS>
